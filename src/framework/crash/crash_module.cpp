/*
 * Starts the Crashlytics service with the package and owns it from then on.
 */
#include "framework/crash/crash_module.hpp"

#include <utility>

#include "framework/analysis/analysis_setting.hpp"
#include "framework/crash/firebase_crash_service.hpp"

namespace vialto::nimbra {

CrashModule::CrashModule() : _logger(PlatformLoggers::FirebaseLogger()) {}

Task<> CrashModule::InitAsync() {
    auto service = std::make_unique<FirebaseCrashService>(*this);
    // ICrashService has no Init, so this comes before the pointer moves into _crashService.
    service->Init();
    _crashService = std::move(service);
    SetStatus(Status::Initialized);
    co_return;
}

}  // namespace vialto::nimbra
