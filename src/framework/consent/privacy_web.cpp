/*
 * Opens the phone's web panel and turns its actions into the events of DefaultPrivacyWeb. The
 * panel's callback posts each action to the main thread, where OnAction raises the answer, if
 * there is one, and then the close.
 */
#include "framework/consent/privacy_web.hpp"

#include "engine/render/screen.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

using platform::WebPanelAction;

class AndroidPlatformWebApi final : public IPlatformWebApi, public Mortal {
public:
    explicit AndroidPlatformWebApi(DefaultPrivacyWeb& web) : _web(web) {}

    void Init(platform::WebPanelStyle style, int marginTop, int marginBottom) override {
        if (_panel) return;
        // The callback holds a Handle instead of `this`, because the driver may be gone by the
        // time the posted action runs.
        const auto callback = [self = Handle(*this)](WebPanelAction action) {
            MainThreadSyncContext::Post([self, action] { OnAction(self, action); });
        };
        _panel = platform::Get<platform::IWebPanels>().Open(style, marginTop, marginBottom, callback);
    }

    void LoadUrl(const std::string& url) override {
        if (_panel) _panel->LoadUrl(url);
    }

    void Destroy() override { _panel.reset(); }

private:
    /// Static, because a listener usually releases the driver on the way.
    static void OnAction(const Handle<AndroidPlatformWebApi>& self, WebPanelAction action) {
        if (!self) return;
        // Taken before any event is raised: a listener may destroy the driver, and `self->_web`
        // could then no longer be read.
        const DefaultPrivacyWeb& web = self->_web;
        if (action == WebPanelAction::Agree) web.OnPerformActionAgree();
        if (action == WebPanelAction::Reject) web.OnPerformActionReject();
        web.OnWebClose();
        if (self) self->Destroy();
    }

    DefaultPrivacyWeb& _web;
    std::unique_ptr<platform::IWebPanel> _panel;
};

}  // namespace

std::unique_ptr<IPlatformWebApi> WebUtility::CreateWebInstance(DefaultPrivacyWeb& web) {
    return std::make_unique<AndroidPlatformWebApi>(web);
}

int WebUtility::GetSafeTopMargin() {
    // A screen 2400 high whose safe area ends at 2300 gives 100; a fraction is cut off.
    return static_cast<int>(Screen::Size().y - Screen::SafeArea().max.y);
}

}  // namespace vialto::nimbra
