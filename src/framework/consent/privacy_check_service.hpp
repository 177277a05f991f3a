#pragma once

#include <string>

#include "framework/consent/privacy_module.hpp"
#include "framework/runtime/package_service.hpp"

namespace vialto::nimbra {

/// At start-up, at most once a day, reads the newest policy version from the web. A newer one has the player asked
/// again. Nobody waits for it.
class PrivacyCheckService final : public PackageService<PrivacyModule> {
public:
    PrivacyCheckService(PrivacyModule& module, IJsonArchive<PrivacyProcessInfo>& storage);

    bool Enable() const override;

    /// The version in a page's `og:description`, such as "version2.1#a note". Throws, with the reason, if there is
    /// none.
    static float ReadVersion(const std::string& page);

private:
    Task<> OnInitializing() override;
    Task<> StartCheck(float settingVersion);
    void OnFetchSuccess(float latest, float settingVersion);
    void OnFetchError(const std::string& error);

    IJsonArchive<PrivacyProcessInfo>& _storage;
    std::string _versionUrl;
};

}  // namespace vialto::nimbra
