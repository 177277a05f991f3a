#pragma once

#include <string_view>

#include "base/subscription.hpp"
#include "framework/crash/crash_module.hpp"
#include "framework/runtime/package_service.hpp"

namespace vialto::nimbra {

/// Sets each of the package's keys in Crashlytics once Firebase is usable, and drops them if it never is.
class FirebaseCrashService final : public PackageService<CrashModule>, public ICrashService {
public:
    using PackageService::PackageService;

    bool Enable() const override { return true; }

private:
    Task<> OnInitializing() override;
    void Log(std::string_view message, LogLevel level) const override;

    Task<> OnSetCrashKey(CrashKey crashKey);
    void LogCrashKey(const CrashKey& crashKey) const;
    void LogCrashKeyNoSet(std::string_view key, std::string_view message) const;

    Subscription _keys;
};

}  // namespace vialto::nimbra
