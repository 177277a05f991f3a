/*
 * Runs the page of a simulated fullscreen ad: its buttons raise click, failure and close events,
 * and a timed routine raises impression, payment and reward. OnAttachParams has to come before
 * StartCounter, because the routine chooses its events by format and platform.
 */
#include "mediation/testmode/full_screen_component.hpp"

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "engine/scene/wait.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "mediation/testmode/ad_templates.hpp"

namespace vialto::admux {
namespace {

constexpr int kCountdownSeconds = 3;
// A placeholder amount; the bridge that listens puts the unit's own figure in its place.
constexpr int64_t kNominalMicros = 200;

}  // namespace

void FullScreenComponent::OnCreate() {
    _adDescriptionText = AdTemplates::Part<Label>(Object(), "Panel/AdDescription");
    const auto clicks = [this](const char* button) -> Event<>& {
        return AdTemplates::Part<Button>(Object(), button).Clicked;
    };
    clicks("Panel/TriggerClickButton").Subscribe(*this, [this] { OnAdClickEvent.Raise(); });
    // The event is raised while the page still exists. Destroying it ends this component as well,
    // so that has to be the last step.
    clicks("Panel/TriggerFailToShowButton").Subscribe(*this, [this] {
        OnAdFailedToShowEvent.Raise(MakeError(kOtherErrorCode, "Monitor click fail to show"));
        Object().DestroyNow();
    });
    clicks("Panel/CloseButton").Subscribe(*this, [this] {
        OnAdClosedEvent.Raise();
        Object().DestroyNow();
    });
}

void FullScreenComponent::OnAttachParams(AdFormat adFormat, Platform platform, const std::string& sdkUnitId) {
    _adFormat = adFormat;
    _platform = platform;
    AdTemplates::Part<Label>(Object(), "Panel/AdContent")
        .SetText(fmt::format("{}\n广告平台：{}\n广告单元：{}",
                             adFormat == AdFormat::Reward ? "激励视频广告" : "插屏广告", EnumName(platform),
                             sdkUnitId));
}

void FullScreenComponent::StartCounter() {
    // The routine and the countdown it waits for are separate tasks. Both are stopped, so that an
    // old countdown can't go on writing into the label beside the new one.
    _counter.Stop();
    _countDown.Stop();
    _counter = CountToTip();
}

Task<> FullScreenComponent::CountToTip() {
    co_await DelayRealTime(1s);
    // The inner task is kept in a member while it is awaited, which is what lets StartCounter stop
    // it.
    co_await (_countDown = CountDown("展示记录"));
    OnAdImpressionEvent.Raise();
    if (_platform != Platform::Facebook && IsAlive()) {
        co_await (_countDown = CountDown("赚调预估"));
        OnAdPaidEvent.Raise({kNominalMicros, "USD"});
    }
    // A listener may have destroyed the page in an earlier callback, so the reward is raised only
    // if it is still alive.
    if (_adFormat == AdFormat::Reward && IsAlive()) OnUserEarnedReward.Raise(Reward::KReward());
    if (_adDescriptionText) _adDescriptionText->SetText("点击右上角关闭");
}

Task<> FullScreenComponent::CountDown(std::string what) {
    // Shows 3, 2 and 1 for a second each, so one countdown takes three seconds.
    for (int left = kCountdownSeconds; left > 0; --left) {
        _adDescriptionText->SetText(fmt::format("{}秒后回调{}", left, what));
        co_await DelayRealTime(1s);
    }
}

}  // namespace vialto::admux
