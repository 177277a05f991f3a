/*
 * Keeps the packages and extensions, finds them by type and starts them. Registration files each
 * one either in the top-level list or under the module it names; only the top-level list is
 * started by `Initialize`. A lookup goes through both and remembers what it finds. The same
 * registry holds the running application object and the subscriptions that relay pause, focus and
 * quit to it.
 */
#include "framework/runtime/game_context.hpp"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>
#include <unistd.h>

#include "base/immortal.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "framework/logging/logger.hpp"
#include "framework/runtime/app_context.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/runtime/game_service_settings.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra {
namespace {

struct Registry {
    bool initialized = false;
    /// Replaced packages stay too: they may have been resolved.
    std::vector<std::shared_ptr<IPackageAPI>> owned;
    // These pointers, like those in the two maps below, point into `owned`, so nothing may be
    // removed from there.
    std::vector<IPackageAPI*> packages;
    OrderedMap<std::string, std::vector<IPackageExtension*>> extensions;
    std::unordered_map<std::type_index, IPackageAPI*> lookup;

    std::shared_ptr<IAppContext> context;
    // The relays capture a raw pointer to the application, so they must be cleared before
    // `context` lets go of it.
    std::vector<Subscription> contextRelays;
};

Registry& TheRegistry() {
    static Immortal<Registry> registry;
    return *registry;
}

// Nothing for a plain package and for an extension that names no module; both are treated as
// top-level.
std::optional<std::string> OwningModuleOf(const IPackageAPI& package) {
    const auto* extension = dynamic_cast<const IPackageExtension*>(&package);
    return extension ? extension->PackageId() : std::nullopt;
}

void AddTopLevel(IPackageAPI& package) {
    auto& packages = TheRegistry().packages;
    const auto earlier = std::ranges::find(packages, package.Id(), &IPackageAPI::Id);
    if (earlier == packages.end()) {
        packages.push_back(&package);
    } else {
        *earlier = &package;
    }
}

void RegisterExtension(IPackageExtension& extension) {
    if (const auto module = extension.PackageId()) {
        TheRegistry().extensions[*module].push_back(&extension);
    } else {
        AddTopLevel(extension);
    }
    GameServiceLogger::Default().Info(fmt::format("注册扩展包 [{}].", TypeNameOf(extension)));
}

// Top-level packages are asked first, in order of registration, so an extension is found only if
// none of them implements the type.
IPackageAPI* Search(bool (*implements)(IPackageAPI&)) {
    for (IPackageAPI* package : TheRegistry().packages) {
        if (implements(*package)) return package;
    }
    for (const auto& [module, extensions] : TheRegistry().extensions) {
        for (IPackageExtension* extension : extensions) {
            if (implements(*extension)) return extension;
        }
    }
    return nullptr;
}

}  // namespace

void GameContext::RegisterPackage(std::shared_ptr<IPackageAPI> package) {
    IPackageAPI& added = *TheRegistry().owned.emplace_back(std::move(package));
    if (auto* extension = dynamic_cast<IPackageExtension*>(&added)) {
        RegisterExtension(*extension);
        return;
    }
    AddTopLevel(added);
    GameServiceLogger::Default().Info(fmt::format("注册模块包[{}].", TypeNameOf(added)));
}

IPackageAPI* GameContext::Resolve(std::type_index api, bool (*implements)(IPackageAPI&)) {
    IPackageAPI*& cached = TheRegistry().lookup[api];
    // A miss leaves null in the map, so the next call searches again and can find a package
    // registered in between. A hit is kept, and later calls for that type skip the search.
    if (!cached) cached = Search(implements);
    IPackageAPI* const found = cached;
    // An extension filed under a module is returned without being started here.
    if (found && !IsInitialized() && !OwningModuleOf(*found)) InitAuto(found);
    return found;
}

void GameContext::Initialize() {
    // The flag is raised before the loop, so a package that resolves another one from its `Init`
    // doesn't start it out of turn, and a nested call returns at once.
    if (std::exchange(TheRegistry().initialized, true)) return;
    // A copy is walked because a package's `Init` may register further ones, which could move the
    // list's storage. Those added meanwhile aren't started by this loop.
    const std::vector<IPackageAPI*> packages = TheRegistry().packages;
    for (IPackageAPI* package : packages) InitAuto(package);
}

void GameContext::InitializeAutomatically() {
    GameServiceLogger::Default().Info("AutoInitialized");
    Initialize();
}

bool GameContext::IsInitialized() {
    return TheRegistry().initialized;
}

void GameContext::InitAuto(IPackageAPI* package) {
    if (!package) return;
    const Logger& logger = GameServiceLogger::Default();
    const std::string name = TypeNameOf(*package);
    // The switches are tested before the thread, so a package that is switched off gives a warning
    // on any thread, and only one that would really start is reported as an error on the wrong
    // one.
    if (!package->AutoInit()) {
        logger.Warn(fmt::format("[{}] 未开启自动初始化. ", name));
    } else if (!package->Enable()) {
        logger.Warn(fmt::format("[{}] 模块未启用. ", name));
    } else if (!MainThreadSyncContext::IsMainThread()) {
        logger.Error(
            fmt::format("[{}] 未在主线程初始化或当前调用时机早于BeforeSplashScreen.当前线程Id:{}. ", name, gettid()));
    } else {
        try {
            package->Init();
        } catch (...) {
            // The exception ends here, so that one failing package doesn't keep the others from
            // being started.
            logger.Error(fmt::format("[{}] 模块初始化报错. {}", name, MessageOf(std::current_exception())));
        }
    }
}

std::vector<IPackageExtension*> GameContext::GetPackageExtensions(const IPackageAPI& module) {
    const auto& extensions = TheRegistry().extensions;
    const auto found = extensions.find(module.Id());
    // The caller gets its own list, empty for a module without extensions, and later registrations
    // don't show in it.
    return found == extensions.end() ? std::vector<IPackageExtension*>() : found->second;
}

std::string GameContext::Domain() {
    return GameServiceSettings::LoadSettings().Domain;
}

std::string GameContext::AppId() {
    return GameServiceSettings::LoadSettings().AppId;
}

void GameContext::RunApplication(std::shared_ptr<IAppContext> context) {
    auto& relays = TheRegistry().contextRelays;
    // The old relays go before the old context is released. With a null context the function stops
    // after that, leaving no application and no relays.
    relays.clear();
    TheRegistry().context = std::move(context);
    IAppContext* app = Context();
    if (!app) return;

    // `OnCreate` comes before the subscriptions, so no pause, focus or quit is relayed to an
    // application that hasn't been created. If it throws, nothing is relayed at all.
    app->OnCreate(AppConfig(GameServiceSettings::LoadSettings().StartupArguments));
    AppHandlerContext& handler = AppHandlerContext::Instance();
    relays.push_back(
        handler.OnApplicationPauseEvent.Subscribe([app](bool paused) { paused ? app->OnPaused() : app->OnResumed(); }));
    relays.push_back(handler.OnApplicationFocusEvent.Subscribe([app](bool focused) { app->OnFocusChanged(focused); }));
    relays.push_back(handler.OnApplicationQuitEvent.Subscribe([app] { app->OnDestroy(); }));
}

IAppContext* GameContext::Context() {
    return TheRegistry().context.get();
}

}  // namespace vialto::nimbra
