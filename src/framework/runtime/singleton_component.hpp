#pragma once

#include <string>

#include "base/immortal.hpp"
#include "engine/scene/scene_object.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra {

/// A component of which there is one, on an object that survives scene loads. `T` is the derived type.
template <class T>
class SingletonComponent : public Component {
public:
    /// The one that exists, else a new one on an object of its own.
    static T& Instance() {
        if (!Exists()) {
            SceneObject& host = SceneObject::Create("");
            host.KeepAcrossScenes();
            host.SetName(host.Add<T>().GetHostObjectName());
        }
        return *Stored();
    }

    static bool Exists() { return static_cast<bool>(Stored()); }

    static void DestroySingleton() {
        if (Exists()) Stored()->Object().DestroyNow();
    }

    virtual std::string GetHostObjectName() const { return SimpleName(typeid(T)); }

protected:
    /// A second one destroys its own object. Overrides call this first.
    void OnCreate() override {
        if (Exists()) {
            Object().DestroyNow();
        } else {
            Stored() = static_cast<T&>(*this);
        }
    }

private:
    static Handle<T>& Stored() {
        static Immortal<Handle<T>> instance;
        return *instance;
    }
};

}  // namespace vialto::nimbra
