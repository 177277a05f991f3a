/*
 * Drives a package from `Init` through its own start to whatever depends on it. A module waits for
 * its own outcome before it starts its extensions. A service provider files its services by API,
 * runs its own initialization, then starts the enabled services and becomes `Initialized` after
 * waiting for them together.
 */
#include "framework/runtime/package.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "framework/runtime/game_context.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra {

void AbstractPackage::Init() {
    if (!CanStart()) return;
    Start([this] { return InitAsync(); });
    PostInitialized();
}

void AbstractPackage::SetStatus(Status status) {
    if (ChangeStatus(status)) OnStatusChanged(status);
}

void AbstractPackage::Log(std::string_view message, LogLevel level) const {
    if (const ILogger* logger = Logger()) logger->Log(message, level);
}

void PackageModule::PostInitialized() {
    StartExtensions();
}

Task<> PackageModule::StartExtensions() {
    const std::vector<IPackageExtension*> extensions = GameContext::GetPackageExtensions(*this);
    if (extensions.empty()) co_return;
    // A start that never had to wait has already settled the status, so there is nothing to wait
    // for.
    if (CurrentStatus() == Status::Initializing) co_await InitTask();

    for (IPackageExtension* extension : extensions) {
        if (InitSucceed()) {
            GameContext::InitAuto(extension);
        } else {
            Log(fmt::format("Extension [{}] failed to initialize automatically .because the [{}] it depends on failed "
                            "to initialize.",
                            TypeNameOf(*extension), TypeNameOf(*this)),
                LogLevel::Error);
        }
    }
}

Task<> PackageExtensionServiceProvider::InitAsync() {
    try {
        FileServices();
        co_await OnInitialize();

        std::vector<Task<>> starts;
        for (IProviderService* service : _services) {
            // `Init` leaves a disabled `ServiceBase` idle, so the `InitTask` of such a
            // `HostedService` would never complete and would hold up the provider.
            if (!service->Enable()) continue;
            // Must come before `InitTask`: on a retry it moves a failed service to `Initializing`,
            // so the old failure isn't taken for the new outcome.
            service->Init();
            starts.push_back(service->InitTask());
        }
        co_await WhenAll(std::move(starts));
        SetStatus(Status::Initialized);
    } catch (...) {
        Log(MessageOf(std::current_exception()), LogLevel::Error);
        SetStatus(Status::InitializeFailed);
    }
}

void PackageExtensionServiceProvider::FileServices() {
    // A provider that failed can start again, so the list is rebuilt each time.
    _services.clear();
    for (IProviderService* service : ProviderService()) {
        // A replacement takes over the earlier service's place: A, B, then C with A's API gives C,
        // B.
        const auto filed = std::ranges::find(_services, service->API(), &IProviderService::API);
        if (filed == _services.end()) {
            _services.push_back(service);
        } else {
            *filed = service;
        }
    }
}

IProviderService* PackageExtensionServiceProvider::FindService(std::type_index api) const {
    const auto filed = std::ranges::find(_services, api, &IProviderService::API);
    return filed == _services.end() ? nullptr : *filed;
}

}  // namespace vialto::nimbra
