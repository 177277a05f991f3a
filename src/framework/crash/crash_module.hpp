#pragma once

#include <memory>
#include <string>

#include "base/event.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

/// A named value that goes with crash reports.
struct CrashKey {
    std::string Key;
    std::string Value;
};

class ICrashService {
public:
    virtual ~ICrashService() = default;
};

/// Carries custom keys to the crash reporter.
class CrashModule final : public PackageExtension {
public:
    CrashModule();

    std::string Id() const override { return "CrashModule"; }
    const ILogger* Logger() const override { return &_logger; }

    /// Raise it on the main thread, once the package has started, to set a key.
    Event<const CrashKey&> OnSetCrashKey;

private:
    Task<> InitAsync() override;

    nimbra::Logger _logger;
    std::unique_ptr<ICrashService> _crashService;
};

}  // namespace vialto::nimbra
