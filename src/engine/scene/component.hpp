#pragma once

#include "base/mortal.hpp"

namespace vialto {

class SceneObject;

/// A behaviour on a scene object, which owns it. Its member coroutines end with it, though not when it is merely
/// inactive. An exception that leaves a hook is logged and the game goes on.
class Component : public Mortal {
public:
    virtual ~Component() = default;

    /// Not yet known in the constructor: set up in `OnCreate`.
    SceneObject& Object() const { return *_object; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active all the way up.
    bool IsActiveAndEnabled() const { return _running; }

    /// Removes this component, not its object, at the end of the frame.
    void Destroy();
    /// Removes it now. Its memory stays until the frame's end, so a component may call this on itself.
    void DestroyNow();

protected:
    /// Inside `SceneObject::Add`.
    virtual void OnCreate() {}
    /// Whenever it becomes, or stops being, active and enabled.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, before its first frame.
    virtual void OnBegin() {}
    /// After its own object got another parent.
    virtual void OnParentChanged(bool /*keptWorldPosition*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    /// When it is destroyed, while its object's other components and children are still there.
    virtual void OnTeardown() {}

private:
    friend class SceneObject;
    friend class World;

    /// Every frame while active and enabled, in order of creation. A component that doesn't override it costs nothing.
    virtual void OnFrame() { _wantsFrames = false; }

    void RefreshRunning();
    void TearDown();

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _running = false;
    bool _begun = false;
    bool _wantsFrames = true;
    bool _tornDown = false;
};

}  // namespace vialto
