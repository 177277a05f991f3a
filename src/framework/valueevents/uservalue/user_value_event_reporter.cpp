/*
 * Starts the value rules and eCPM thresholds, then routes what reaches them. InitAsync waits for
 * the remote texts and the steering, binds the collectors, and only then opens its sources: paid
 * impressions, sent analytics events and the minute timer. An impression is converted from
 * millionths and goes to both collectors, the thresholds and attribution. A sent event first may
 * activate rules and is then counted, also when the collectors themselves caused it.
 */
#include "framework/valueevents/uservalue/user_value_event_reporter.hpp"

#include <stdexcept>
#include <utility>

#include "base/format.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/attribution/attribution.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/valueevents/remote/remote_utility.hpp"
#include "framework/valueevents/required_package.hpp"
#include "framework/valueevents/rules/rule_events.hpp"

namespace vialto::nimbra {
namespace {

using uservalue::AdFormat;

// 50,000 millionths become 0.05.
constexpr double kMicro = 1e-6;
constexpr int kTradPlusId = 50026;
constexpr int kIronSourceId = 50037;

std::array<Collector, 2> MakeCollectors(const UserValueEventSetting& settings) {
    const auto* controller = GameContext::Resolve<IRemoteController>();
    // Asked once, during construction. A different answer later in the launch leaves both
    // shouldBlock flags as they are.
    const IRegionalTraffic* traffic = controller ? controller->GetRegionalTraffic() : nullptr;
    // Without an answer the device may be in the region.
    return {Collector({.recordName = settings.UserValueRecordStoragePath,
                       .conditionsName = settings.UserValueConditionsStoragePath,
                       .source = settings.RemoteConfigKey,
                       .type = UserValueType::AdValue,
                       .shouldBlock = !traffic || traffic->ShouldBlockUserValueEvent()}),
            Collector({.recordName = settings.MixRecordStoragePath,
                       .conditionsName = settings.MixConditionsStoragePath,
                       .source = settings.MixRemoteConfigKey,
                       .type = UserValueType::MixValue,
                       .shouldBlock = !traffic || traffic->ShouldBlockUserValueIaapEvent()})};
}

AdFormat GetAdFormat(int format) {
    // The cast below would take any number, so the first and last format serve as bounds: 0 to 2
    // pass, and 3 throws. A format added after Reward needs a new upper bound.
    if (format < static_cast<int>(AdFormat::Banner) || format > static_cast<int>(AdFormat::Reward)) {
        throw std::out_of_range("adStyle: " + ToText(format));
    }
    return static_cast<AdFormat>(format);
}

MediationNetworkType MediationOf(int platformId) {
    if (platformId == kTradPlusId) return MediationNetworkType::TradPlus;
    // Any other platform counts as Applovin, an unknown one too.
    return platformId == kIronSourceId ? MediationNetworkType::IronSource : MediationNetworkType::Applovin;
}

AdvertisingContext ContextOf(const PaidImpression& impression, AdFormat format) {
    AdvertisingContext context;
    context.Source = MediationOf(impression.platformId);
    // In single precision, as attribution has always been sent it.
    context.RevenueAmount = static_cast<float>(impression.micros) * static_cast<float>(kMicro);
    context.RevenueCurrency = impression.currencyCode;
    context.RevenueNetworkName = impression.networkName;
    context.RevenueUnit = impression.unitId;
    context.Placement = impression.placementName;
    context.AdType = EnumName(format);
    return context;
}

}  // namespace

// MakeCollectors reads _settings, which is ready because the class declares it before _collectors.
// The order of the declarations decides this, not that of this list.
UserValueEventReporter::UserValueEventReporter(AdRevenueSource adRevenue)
    : _adRevenue(std::move(adRevenue)),
      _collectors(MakeCollectors(_settings)),
      _analysis(GameContext::Resolve<IAnalysis>()),
      _attribution(GameContext::Resolve<IAttribution>()) {}

Task<> UserValueEventReporter::InitAsync() {
    _analysis = &RequiredPackage<IAnalysis>();
    // Created before the first co_await, so that events sent while this start is suspended are
    // noted.
    PendingEvents pending(*_analysis);
    _attribution = GameContext::Resolve<IAttribution>();

    // After a failed fetch the collectors keep the rules from their files, which an empty text
    // would clear. The eCPM thresholds aren't stored, so their text is read in either case.
    if (co_await RemoteUtility::WaitForCompletion() == FetchResult::Success) {
        for (Collector& collector : _collectors) collector.UpdateConditions(RemoteText(collector.Source()));
    }
    _eCpmCollector.UpdateConditions(RemoteText(_settings.ECpmRemoteConfigKey));
    _steering = co_await Steering::WhenReady();

    // Comes before the sources are opened, as their handlers need a bound collector. Bind may
    // already send stored values; `pending` still listens, so those events are counted below.
    for (Collector& collector : _collectors) collector.Bind(*_analysis, _attribution);
    RegisterAdRevenue();
    // Nothing is awaited between this and Take, so the two listeners follow each other without a
    // gap.
    _analysis->OnSendEvent().Subscribe(*this, [this](const EventInfo& event) {
        // An event that both activates a rule and completes its group is not yet counted when the
        // stored values are tried. They then wait for a later check, such as that of the timer.
        OnCheckActiveEvent(event.eventName);
        OnRecordEvent(event.eventName);
    });
    // These are counted, but activate nothing.
    for (const std::string& eventName : pending.Take()) OnRecordEvent(eventName);
    // A report window opens by the passing of time alone, so waiting values need a check that no
    // event sets off.
    _everyMinute = AppHandlerContext::Instance().OnEveryMinuteEvent([this] { OnCheckReportTimeEvent(); });
    SetStatus(Status::Initialized);
}

std::string UserValueEventReporter::RemoteText(const std::string& key) const {
    std::string text = RemoteUtility::GetValue(key).StringValue();
    Log("UacTest:Json" + text, LogLevel::Debug);
    return text;
}

void UserValueEventReporter::RegisterAdRevenue() {
    _paid = _adRevenue([this](const PaidImpression& impression) { OnAdRevenuePaid(impression); });
    Log("Register Mediation Ad Revenue", LogLevel::Info);
}

void UserValueEventReporter::OnAdRevenuePaid(const PaidImpression& impression) {
    const double revenue = static_cast<double>(impression.micros) * kMicro;
    Log(FormatPattern("Revenue : Mediation :{0} : {1}", static_cast<AdFormat>(impression.adFormat), revenue),
        LogLevel::Debug);
    // Throws for an unknown format, after the log above and before rules or attribution have seen
    // the impression.
    const AdFormat format = GetAdFormat(impression.adFormat);
    HandleAdRevenuePaid(revenue, format, impression.networkId);
    if (_attribution) _attribution->TrackAdRevenue(ContextOf(impression, format));
}

void UserValueEventReporter::HandleAdRevenuePaid(double revenue, AdFormat format, int networkId) {
    Log("UacTest:HandleAdRevenuePaid,curPlatform：" + ToText(networkId), LogLevel::Debug);
    // A negative amount would lower the totals. Zero passes, and the caller still tells
    // attribution in both cases.
    if (revenue < 0) {
        Log("RevenueWarn : " + ToText(revenue), LogLevel::Warn);
        return;
    }
    for (Collector& collector : _collectors) collector.Collect(*_steering.valuePredict, revenue, networkId);
    if (_eCpmCollector.IsAvailable()) _eCpmCollector.Collect(*_analysis, *_steering.traffic, revenue, format);
}

void UserValueEventReporter::OnCheckActiveEvent(const std::string& eventName) {
    for (Collector& collector : _collectors) collector.CheckActive(eventName);
}

void UserValueEventReporter::OnRecordEvent(const std::string& eventName) {
    for (Collector& collector : _collectors) collector.RecordEvent(eventName);
}

void UserValueEventReporter::OnCheckReportTimeEvent() {
    for (Collector& collector : _collectors) collector.CheckReportTime();
}

}  // namespace vialto::nimbra
