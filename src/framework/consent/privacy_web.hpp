// The program's side of the phone's web panel.
#pragma once

#include <memory>
#include <string>

#include "framework/consent/privacy.hpp"
#include "platform/web_panel.hpp"

namespace vialto::nimbra {

class DefaultPrivacyWeb final : public IPrivacyWeb {
public:
    void OnWebClose() const { OnCloseEvent.Raise(); }
    void OnPerformActionAgree() const { OnAgreeEvent.Raise(); }
    void OnPerformActionReject() const { OnRefuseEvent.Raise(); }
};

/// Drives one panel, which goes when the driver does.
class IPlatformWebApi {
public:
    virtual ~IPlatformWebApi() = default;

    /// Opens the panel. One that is open keeps its style and margins.
    virtual void Init(platform::WebPanelStyle style, int marginTop, int marginBottom) = 0;
    virtual void LoadUrl(const std::string& url) = 0;
    virtual void Destroy() = 0;
};

struct WebUtility {
    /// A driver that raises `web`'s events on the main thread. `web` must outlive it.
    static std::unique_ptr<IPlatformWebApi> CreateWebInstance(DefaultPrivacyWeb& web);

    /// The height in pixels of what a notch covers.
    static int GetSafeTopMargin();
};

}  // namespace vialto::nimbra
