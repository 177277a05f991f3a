#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

class IAppContext;

/// The registry of packages, which it owns for the process. Packages are registered at the first load hook and started,
/// in that order, at the second. Main thread only.
class GameContext {
public:
    /// A package with a known id takes the earlier one's place. An extension that names a module is filed under it.
    static void RegisterPackage(std::shared_ptr<IPackageAPI> package);

    /// Constructs and registers a `T`.
    template <class T, class... Args>
    static T& Register(Args&&... args) {
        auto package = std::make_shared<T>(std::forward<Args>(args)...);
        RegisterPackage(package);
        return *package;
    }

    /// The first package, or else extension, that is a `T`, whatever its status; null if there is none. Before
    /// `Initialize` a top-level package is started by being resolved.
    template <class T>
    static T* Resolve() {
        return dynamic_cast<T*>(
            Resolve(typeid(T), [](IPackageAPI& package) { return dynamic_cast<T*>(&package) != nullptr; }));
    }

    /// Starts every top-level package without waiting for any. A second call does nothing.
    static void Initialize();
    static void InitializeAutomatically();
    static bool IsInitialized();

    /// Starts one package if its switches and the calling thread allow it. Never throws.
    static void InitAuto(IPackageAPI* package);

    static std::vector<IPackageExtension*> GetPackageExtensions(const IPackageAPI& module);

    /// The backend's host name, without protocol.
    static std::string Domain();
    static std::string AppId();

    /// Creates `context` from the start-up arguments and relays the app's life cycle to it.
    static void RunApplication(std::shared_ptr<IAppContext> context);
    static IAppContext* Context();

private:
    static IPackageAPI* Resolve(std::type_index api, bool (*implements)(IPackageAPI&));
};

}  // namespace vialto::nimbra
