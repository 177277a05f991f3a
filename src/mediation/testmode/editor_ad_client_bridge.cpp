/*
 * Plays the part of an ad network for one client, following a script stored for each unit.
 * ConfigParams stores the script, Load goes through the bidding step and LoadCreative through the
 * creative, and both report to the client by callback. Derived bridges start Load and supply
 * PrepareAd, which builds or marks what Show needs. A callback may end the bridge, so the code
 * either makes it the last step or checks that the bridge is still alive before going on.
 */
#include "mediation/testmode/editor_ad_client_bridge.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "engine/scene/wait.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "framework/runtime/type_name.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/testmode/editor_banner_ad_client_bridge.hpp"
#include "mediation/testmode/editor_full_screen_ad_client_bridge.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

using nimbra::MainThreadSyncContext;

// With the monitor off, the unit bids without delay, loads in one second and succeeds throughout,
// and its eCPM comes from `ecpm`. With it on, `returnECpm` and the other extras decide.
SingleMediumLoadMonitor ScriptOf(const MediumExtras& extras) {
    if (!Mediation::IsMonitorAdOn()) {
        return {.biddingSuccess = true, .success = true, .loadTime = 1s, .eCpm = extras.ecpm, .showSuccess = true};
    }
    return {.biddingLoadTime = Seconds(extras.biddingLoadTime),
            .biddingSuccess = extras.biddingMonitorSuccess,
            .success = extras.monitorSuccess,
            .loadTime = Seconds(extras.loadTime),
            .eCpm = extras.returnECpm,
            .showSuccess = extras.showSuccess};
}

}  // namespace

std::unique_ptr<BaseEditorAdClientBridge> BaseEditorAdClientBridge::Create(IBridgedAdClient& adClient) {
    const AdFormat format = adClient.Format();
    if (format == AdFormat::Banner) return std::make_unique<EditorBannerAdClientBridge>(adClient);
    if (Mediation::IsFullScreenAdFormat(format)) return std::make_unique<EditorFullScreenAdClientBridge>(adClient);
    throw std::invalid_argument("Do not support " + EnumName(format));
}

void BaseEditorAdClientBridge::ConfigParams(const RequestParameter& /*reqParam*/, const AdParameter& adParam) {
    // The script is fixed at this moment: switching the monitor later doesn't rewrite it, though
    // configuring the unit again replaces it.
    _monitors[adParam.reqSdkUnitId] = ScriptOf(adParam.medium.extra_data);
}

void BaseEditorAdClientBridge::SetExtraParameter(const std::string& unitId, const std::string& key,
                                                 const std::string& value) {
    MainThreadSyncContext::CheckMainThreadContext();
    L::D(fmt::format("{}#SetExtraParameter  =>  unitId:{}, key:{}, value:{}", nimbra::TypeNameOf(*this), unitId, key,
                     value));
}

// The auction's outcome changes nothing in the simulation, so only the thread is checked.
void BaseEditorAdClientBridge::NotifyWin(const std::string& /*unitId*/) {
    MainThreadSyncContext::CheckMainThreadContext();
}

void BaseEditorAdClientBridge::NotifyLoss(const std::string& /*unitId*/) {
    MainThreadSyncContext::CheckMainThreadContext();
}

void BaseEditorAdClientBridge::NotifyLoadAdCreative(const std::string& unitId) {
    MainThreadSyncContext::CheckMainThreadContext();
    LoadCreative(unitId);
}

void BaseEditorAdClientBridge::NotifyNotLoadAdCreative(const std::string& unitId) {
    MainThreadSyncContext::CheckMainThreadContext();
    _adClient.OnAdFailedToLoad(unitId, Failure("Monitor NotifyNotLoadAdCreative"));
}

AdError BaseEditorAdClientBridge::Failure(std::string message) {
    return MakeError(kOtherErrorCode, std::move(message));
}

Task<> BaseEditorAdClientBridge::Load(std::string unitId) {
    if (_adClient.GetPlatform() == Platform::Facebook) {
        if (Mediation::IsMonitorAdOn()) co_await DelayRealTime(MonitorOf(unitId).biddingLoadTime);
        // Tells after a callback whether this bridge still exists. The error is a local, so it can
        // serve both failure callbacks, but the client may be reached again only while the bridge
        // lives.
        const Lifetime life = Life();
        if (!MonitorOf(unitId).biddingSuccess) {
            const AdError error = Failure("Monitor biddingMonitorSuccess : false");
            _adClient.OnAdBiddingFailure(unitId, error);
            if (life.IsAlive()) _adClient.OnAdFailedToLoad(unitId, error);
            co_return;
        }
        _adClient.OnAdBiddingSuccess(unitId, CreatePluginAd(unitId));
        if (!life.IsAlive()) co_return;
    }
    // The flag is read after the bidding callback, so a client can still set it from there. An
    // intercepted load stops here until NotifyLoadAdCreative goes on with it or
    // NotifyNotLoadAdCreative reports it as failed.
    if (!_isIntercept) co_await LoadCreative(unitId);
}

// The unit id is taken by value because the routine outlives the call that started it. A scripted
// failure is tested before PrepareAd, so it leaves no view or ready mark behind.
Task<> BaseEditorAdClientBridge::LoadCreative(std::string unitId) {
    co_await DelayRealTime(MonitorOf(unitId).loadTime);
    if (!MonitorOf(unitId).success) {
        _adClient.OnAdFailedToLoad(unitId, Failure("Monitor loadSuccess : false"));
    } else if (!PrepareAd(unitId)) {
        _adClient.OnAdFailedToLoad(unitId, Failure("Monitor game object is null"));
    } else {
        _adClient.OnAdLoaded(unitId, CreatePluginAd(unitId));
    }
}

PluginAdPtr BaseEditorAdClientBridge::CreatePluginAd(const std::string& unitId) const {
    if (!Mediation::IsRevenueAd(_adClient.GetPlatform(), _adClient.Format())) return EmptyPluginAd::Instance();
    return std::make_shared<RevenuePluginAd>(MonitorOf(unitId).eCpm);
}

// eCPM is the price of a thousand impressions and a currency unit has a million micros, hence the
// factor 1,000,000 / 1,000 = 1,000. An eCPM of 2.5 pays 2,500 micros; the cast drops a fraction of
// a micro.
int64_t BaseEditorAdClientBridge::GetPaid(const std::string& unitId) const {
    constexpr float kMicrosPerImpression = 1000;
    return static_cast<int64_t>(MonitorOf(unitId).eCpm * kMicrosPerImpression);
}

}  // namespace vialto::admux
