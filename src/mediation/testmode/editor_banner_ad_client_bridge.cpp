/*
 * Simulates a banner with one view that is created by the first load that succeeds and reused by
 * later ones. Show activates the view and starts a cycle that reports impressions and payments
 * until the view is hidden or destroyed. A tap opens the detail page for the unit last shown.
 * Handles to the view and to the bridge itself are tested after waits and callbacks, since either
 * may be gone by then.
 */
#include "mediation/testmode/editor_banner_ad_client_bridge.hpp"

#include <stdexcept>
#include <utility>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/wait.hpp"
#include "engine/ui/button.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/testmode/ad_templates.hpp"
#include "mediation/testmode/banner_component.hpp"

namespace vialto::admux {
namespace {

using nimbra::MainThreadSyncContext;

constexpr Seconds kRefreshInterval = 10s;
// About 0.58 s, during which the detail page can't be closed.
constexpr Seconds kDetailOpeningTime{35.0 / 60};

constexpr char kStrip[] = "BannerView";
constexpr char kDetailPage[] = "BannerDetailPage";
constexpr char kDetailCloseButton[] = "BannerDetailPage/Button";

}  // namespace

EditorBannerAdClientBridge::~EditorBannerAdClientBridge() {
    if (_bannerObject) _bannerObject->Destroy();
}

void EditorBannerAdClientBridge::LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) {
    MainThreadSyncContext::CheckMainThreadContext();
    // PrepareAd receives only the unit id and runs after the load delay, so the size and position
    // have to be kept until then.
    _adSize = adSize;
    _adPosition = adPosition;
    Load(unitId);
}

void EditorBannerAdClientBridge::LoadAd(const std::string& /*unitId*/) {
    throw std::logic_error("A banner is loaded with a size and a position.");
}

bool EditorBannerAdClientBridge::IsReady(const std::string& /*unitId*/) const {
    MainThreadSyncContext::CheckMainThreadContext();
    return true;
}

void EditorBannerAdClientBridge::Show(const std::string& unitId) {
    MainThreadSyncContext::CheckMainThreadContext();
    if (!_bannerObject) return;
    if (!MonitorOf(unitId).showSuccess) throw std::logic_error("Banner ShowSuccess must be true");
    // A second cycle would count every impression twice.
    if (IsShown() && unitId == _shownUnitId) return;
    _shownUnitId = unitId;
    // The view must be active before the cycle starts, because the cycle ends as soon as IsShown
    // is false.
    _bannerObject->SetActive(true);
    // The cycle makes its first callbacks before it first waits, and they may end this bridge. The
    // new task is therefore held in a local, and the member is touched only if the bridge
    // survived.
    const Handle self(this);
    const Task<> cycle = ShowCycle(unitId);
    // Stops the cycle of an earlier show, which may still be in its ten-second wait after a Hide
    // or a change of unit.
    if (self) std::exchange(_showCycle, cycle).Stop();
}

void EditorBannerAdClientBridge::Hide(const std::string& /*unitId*/) {
    MainThreadSyncContext::CheckMainThreadContext();
    // The cycle isn't stopped here: it finds the view inactive when its wait is over and ends by
    // itself.
    if (_bannerObject) _bannerObject->SetActive(false);
}

void EditorBannerAdClientBridge::Destroy(const std::string& unitId) {
    MainThreadSyncContext::CheckMainThreadContext();
    if (!_bannerObject) return;
    _bannerObject->DestroyNow();
    AdClient().OnBannerDetailClosed(unitId);
}

bool EditorBannerAdClientBridge::PrepareAd(const std::string& /*unitId*/) {
    if (!_bannerObject) {
        _bannerObject = AdTemplates::Instantiate(AdTemplates::kBannerView);
        if (!_bannerObject) return false;
        // Done only when the view is created; connecting again on a later load would answer one
        // tap twice.
        ConnectButtons();
    }
    auto& banner = AdTemplates::Part(*_bannerObject, kStrip).GetOrAdd<BannerComponent>();
    banner.SetADSize(_adSize);
    banner.SetAdPosition(_adSize, _adPosition);
    return true;
}

void EditorBannerAdClientBridge::ConnectButtons() {
    AdTemplates::Part<Button>(*_bannerObject, kStrip).Clicked.Subscribe(*this, [this] {
        OpenDetailPage(_shownUnitId);
    });
    AdTemplates::Part<Button>(*_bannerObject, kDetailCloseButton).Clicked.Subscribe(*this, [this] {
        AdTemplates::Part(*_bannerObject, kDetailPage).SetActive(false);
        const std::string unitId = _shownUnitId;  // The callback may end this bridge.
        AdClient().OnBannerDetailClosed(unitId);
    });
}

Task<> EditorBannerAdClientBridge::OpenDetailPage(std::string unitId) {
    const Handle<Button> close = AdTemplates::Part<Button>(*_bannerObject, kDetailCloseButton);
    // The button is locked before the page appears, so the client hears that the page opened
    // before it can hear that it closed.
    close->SetInteractable(false);
    AdTemplates::Part(*_bannerObject, kDetailPage).SetActive(true);
    AdClient().OnAdClicked(unitId);
    co_await DelayRealTime(kDetailOpeningTime);
    // The handle is empty once the view is gone. The destructor destroys the view too, so this
    // test also covers a bridge that ended during the wait.
    if (!close) co_return;
    close->SetInteractable(true);
    AdClient().OnBannerDetailOpened(unitId);
}

Task<> EditorBannerAdClientBridge::ShowCycle(std::string unitId) {
    const Handle self(this);
    const bool pays = AdClient().GetPlatform() != Platform::Facebook;
    while (IsShown()) {
        // The first pass only sets the flag, as the load has already been reported. Later passes
        // stand for a refresh: a banner shown at 0 s reports an impression then, and at 10 s a
        // load followed by an impression.
        if (std::exchange(_showCalled, true)) AdClient().OnAdLoaded(unitId, CreatePluginAd(unitId));
        if (self) AdClient().OnAdImpression(unitId);
        if (self && pays) AdClient().OnAdPaid(unitId, GetPaid(unitId), "USD", "");
        co_await Delay(kRefreshInterval);
    }
}

bool EditorBannerAdClientBridge::IsShown() const {
    return _bannerObject && _bannerObject->IsActive();
}

}  // namespace vialto::admux
