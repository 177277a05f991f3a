#pragma once

#include <memory>
#include <string>

#include "framework/archive/object_archive.hpp"
#include "framework/consent/privacy.hpp"
#include "framework/consent/privacy_process_info.hpp"
#include "framework/consent/privacy_setting.hpp"
#include "framework/consent/privacy_web.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

class PrivacyCheckService;

/// Keeps the player's answer to the privacy policy. Refusing only stops sensitive events and tells the ad library.
class PrivacyModule final : public PackageExtension, public IPrivacy {
public:
    PrivacyModule();
    ~PrivacyModule() override;

    /// The stored state, which always holds a value. Usable without the package.
    static IJsonArchive<PrivacyProcessInfo>& PrivacyStorage();
    static bool IsPrivacyRefused();

    const PrivacySetting& Setting() const { return _setting; }
    std::string Id() const override { return "PrivacyModule"; }
    const ILogger* Logger() const override { return &_logger; }

    bool PrivacyIsRefused() const override { return IsPrivacyRefused(); }
    void SetPrivacyIsRefused(bool refused) override;
    float PrivacyAgreedVersion() const override;
    float PrivacyVersion() const override;

    IPrivacyWeb& LoadPrivacyWeb() override;
    IPrivacyWeb& OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) override;
    void ReleasePrivacyWeb() override { _platformWeb.reset(); }

private:
    Task<> InitAsync() override;

    const PrivacySetting& _setting;
    nimbra::Logger _logger;
    std::unique_ptr<PrivacyCheckService> _checkService;
    DefaultPrivacyWeb _web;
    std::unique_ptr<IPlatformWebApi> _platformWeb;
};

}  // namespace vialto::nimbra
