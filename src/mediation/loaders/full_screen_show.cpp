#include "mediation/loaders/full_screen_show.hpp"

#include <stdexcept>
#include <utility>

#include "base/enum_names.hpp"
#include "engine/scene/wait.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/mediation_behavior.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

/// How long the close may follow the focus. A rewarded ad gets longer, as its reward may be late too.
constexpr Seconds kInterstitialCloseGrace = 500ms;
constexpr Seconds kRewardCloseGrace = 1500ms;
/// How long the game waits, behind its overlay, for a network that gives no sign of showing its ad.
constexpr Seconds kAppearTimeout = 10s;

/// Completes when the app next gains the focus, with whether it lost it first.
Task<bool> FocusRegained() {
    const TaskSource<bool> regained;
    const Subscription listening =
        MediationBehavior::FocusChangedEvent().Subscribe([regained, lost = false](bool focused) mutable {
            if (focused) regained.SetResult(lost);
            lost = true;
        });
    co_return co_await regained.GetTask();
}

Task<> ReportFocus(AdFormat adFormat) {
    const bool switched = co_await FocusRegained();
    AnalysisModule::SendEvent("lib_ad_game_focused",
                              {{"ad_style", static_cast<int>(adFormat)}, {"switch_to_ad_activity", switched}});
}

}  // namespace

FullScreenShow::FullScreenShow(std::shared_ptr<IFullScreenAd> ad, std::shared_ptr<const TriggerData> triggerData,
                               ShowCallback onResult)
    : _ad(std::move(ad)), _triggerData(std::move(triggerData)), _onResult(std::move(onResult)) {}

void FullScreenShow::Start() {
    const AdFormat adFormat = _ad->ReqParam()->adFormat;
    if (!Mediation::IsFullScreenAdFormat(adFormat)) throw std::invalid_argument("Do not support " + EnumName(adFormat));

    // An interstitial has nothing to earn: to be seen is its success.
    _hadGetReward = adFormat == AdFormat::Interstitial;
    _ad->OnUserEarnedRewardEvent().Subscribe(*this, [this](const Reward&) { _hadGetReward = true; });
    _ad->OnAdClosedEvent().Subscribe(*this, [this] {
        End(_hadGetReward ? nullptr
                          : std::make_shared<ShowNotRewardedErrorClient>(kOtherErrorCode, "未等待到获取奖励"));
    });
    _ad->OnAdFailedToShowEvent().Subscribe(
        *this, [this](const AdError& error) { End(MakeError(error->GetCode(), error->GetMessage())); });

    FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(*_ad);
    if (Mediation::GetTarget() == Target::Android) _focusFallback = ReportIfCloseIsLate();
    GiveUpIfNothingAppears();
    _ad->Show(_triggerData);
}

void FullScreenShow::End(AdError error) {
    const auto self = shared_from_this();
    _answered = true;
    _focusFallback.Stop();
    Report(error);
    OnEndedEvent.Raise();
}

Task<> FullScreenShow::GiveUpIfNothingAppears() {
    // A real ad takes the focus; a simulated one only reports its impression.
    MediationBehavior::FocusChangedEvent().Subscribe(*this, [this](bool) { _answered = true; });
    _ad->OnAdImpressionEvent().Subscribe(*this, [this] { _answered = true; });
    co_await Delay(kAppearTimeout);
    if (_answered) co_return;
    // So that it doesn't turn up later, in the middle of play.
    _ad->Dispose();
    End(MakeError(MediationError::ByTimeout));
}

Task<> FullScreenShow::ReportIfCloseIsLate() {
    co_await FocusRegained();
    const AdFormat adFormat = _triggerData->adFormat;
    co_await Delay(adFormat == AdFormat::Reward ? kRewardCloseGrace : kInterstitialCloseGrace);

    const auto self = shared_from_this();
    FunctionLogUtil::LogTriggerCallbackFromFocus(adFormat, _triggerData->scene);
    Report(_hadGetReward ? nullptr
                         : std::make_shared<ShowNotRewardedErrorClient>(MediationError::DelayOrMissingCloseCallback));
}

void FullScreenShow::Report(const AdError& error) {
    if (!std::exchange(_hasCallback, true)) std::exchange(_onResult, nullptr)(error);
}

void FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(const IFullScreenAd& ad) {
    ReportFocus(ad.ReqParam()->adFormat);
}

}  // namespace vialto::admux
