/*
 * Simulates a fullscreen ad on a page that is created when the ad is shown, not when it is loaded.
 * A load only marks its unit as ready; Show takes the mark away, creates the page if there is none
 * and starts its countdown. The page's events are passed on to the client under the unit id given
 * at creation. When the page closes or fails, the bridge lets go of it first and then tells the
 * client.
 */
#include "mediation/testmode/editor_full_screen_ad_client_bridge.hpp"

#include <stdexcept>

#include "engine/scene/scene_object.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/testmode/ad_templates.hpp"
#include "mediation/testmode/full_screen_component.hpp"

namespace vialto::admux {

using nimbra::MainThreadSyncContext;

EditorFullScreenAdClientBridge::~EditorFullScreenAdClientBridge() {
    if (_page) _page->Object().Destroy();
}

void EditorFullScreenAdClientBridge::LoadAd(const std::string& /*unitId*/, AdSize /*adSize*/,
                                            AdPosition /*adPosition*/) {
    throw std::logic_error("A fullscreen ad has neither a size nor a position.");
}

void EditorFullScreenAdClientBridge::LoadAd(const std::string& unitId) {
    MainThreadSyncContext::CheckMainThreadContext();
    Load(unitId);
}

bool EditorFullScreenAdClientBridge::IsReady(const std::string& unitId) const {
    MainThreadSyncContext::CheckMainThreadContext();
    return _readyUnits.contains(unitId);
}

void EditorFullScreenAdClientBridge::Show(const std::string& unitId) {
    MainThreadSyncContext::CheckMainThreadContext();
    // The load is used up before the outcome is known, so a show that fails needs a new load
    // before IsReady is true again.
    _readyUnits.erase(unitId);
    if (!MonitorOf(unitId).showSuccess)
        return AdClient().OnAdFailedToShow(unitId, Failure("Monitor showSuccess : false"));
    if (!_page) CreatePage(unitId);
    // CreatePage leaves the handle empty if the template couldn't be instantiated.
    if (!_page) return AdClient().OnAdFailedToShow(unitId, Failure("Monitor game object is null"));
    _page->Object().SetActive(true);
    _page->StartCounter();
}

void EditorFullScreenAdClientBridge::Hide(const std::string& /*unitId*/) {
    throw std::logic_error("A fullscreen ad can't be hidden.");
}

void EditorFullScreenAdClientBridge::Destroy(const std::string& /*unitId*/) {
    MainThreadSyncContext::CheckMainThreadContext();
    // The client gets no callback from this, because the page raises its closed event only from
    // its close button.
    if (_page) _page->Object().DestroyNow();
}

bool EditorFullScreenAdClientBridge::PrepareAd(const std::string& unitId) {
    // Marks are kept in a set, so two loads of a unit before a show count as one. A missing page
    // template doesn't fail the load; it comes to light in Show.
    _readyUnits.insert(unitId);
    return true;
}

void EditorFullScreenAdClientBridge::CreatePage(const std::string& unitId) {
    SceneObject* object = AdTemplates::Instantiate(AdTemplates::kFullScreenPage);
    if (!object) return;
    auto& page = object->Add<FullScreenComponent>();
    _page = page;
    // The page needs its format and platform before StartCounter, since they decide whether
    // payment and reward follow the impression.
    page.OnAttachParams(AdClient().Format(), AdClient().GetPlatform(), unitId);

    // The handlers copy the unit id because they run long after the caller's string may have gone.
    page.OnAdImpressionEvent.Subscribe(*this, [this, unitId] { AdClient().OnAdImpression(unitId); });
    page.OnAdClickEvent.Subscribe(*this, [this, unitId] { AdClient().OnAdClicked(unitId); });
    page.OnUserEarnedReward.Subscribe(*this, [this, unitId](const Reward&) { AdClient().OnUserEarnedReward(unitId); });
    // Only the currency comes from the page. The amount is worked out from the unit's script, so
    // the page's nominal figure never reaches the client.
    page.OnAdPaidEvent.Subscribe(*this, [this, unitId](const AdValue& value) {
        AdClient().OnAdPaid(unitId, GetPaid(unitId), value.currencyCode, "");
    });
    // The page is forgotten first, so that a show from inside the callback gets a new one.
    page.OnAdClosedEvent.Subscribe(*this, [this, unitId] {
        _page = nullptr;
        AdClient().OnAdClosed(unitId);
    });
    page.OnAdFailedToShowEvent.Subscribe(*this, [this, unitId](const AdError& error) {
        // The page destroys itself after raising this event, so it is only forgotten here.
        _page = nullptr;
        AdClient().OnAdFailedToShow(unitId, error);
    });
}

}  // namespace vialto::admux
