/*
 * Listens for the package's crash keys and passes them to Crashlytics. Each key first awaits
 * Firebase's initialization, then is either set or given up, and both outcomes are logged through
 * the package's logger.
 */
#include "framework/crash/firebase_crash_service.hpp"

#include <string>

#include <fmt/format.h>

#include "framework/runtime/firebase_util.hpp"
#include "platform/crashlytics.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

std::string KeyLine(std::string_view outcome, std::string_view key, std::string_view detail) {
    // The outcome is padded to 20 characters so that the colons line up: CRASH_KEY_SET gets 7
    // spaces, CRASH_KEY_NO_SET 4.
    return fmt::format("{:<20} : {} => {}", outcome, key, detail);
}

}  // namespace

Task<> FirebaseCrashService::OnInitializing() {
    _keys = MainModule().OnSetCrashKey.Subscribe([this](const CrashKey& crashKey) { OnSetCrashKey(crashKey); });
    SetStatus(Status::Initialized);
    co_return;
}

void FirebaseCrashService::Log(std::string_view message, LogLevel level) const {
    MainModule().Logger()->Log(fmt::format("|[Crashlytics]:{}", message), level);
}

// The key is taken by value because the coroutine can suspend below, and the reference that the
// event passed may not outlive that.
Task<> FirebaseCrashService::OnSetCrashKey(CrashKey crashKey) {
    if (co_await FirebaseUtil::Instance().Initialize() != InitResult::Success) {
        co_return LogCrashKeyNoSet(crashKey.Key, "Firebase init failed.");
    }
    platform::Get<platform::ICrashlytics>().SetCustomKey(crashKey.Key, crashKey.Value);
    LogCrashKey(crashKey);
}

void FirebaseCrashService::LogCrashKey(const CrashKey& crashKey) const {
    Log(KeyLine("CRASH_KEY_SET", crashKey.Key, crashKey.Value), LogLevel::Info);
}

void FirebaseCrashService::LogCrashKeyNoSet(std::string_view key, std::string_view message) const {
    Log(KeyLine("CRASH_KEY_NO_SET", key, message), LogLevel::Warn);
}

}  // namespace vialto::nimbra
