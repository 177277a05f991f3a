/*
 * Plays an ad network's SDK from scripts: a load runs as a chain of delayed answers, and showing
 * an ad puts up a sample view whose events become callbacks. Load leads through AfterLoadStep to
 * EndBid, for Facebook, then through LoadCreative to EndLoad, which stores the ad's number in its
 * unit. The number being loaded decides whether a late answer still counts. Show either puts up a
 * banner, which keeps its ad, or uses the ad up in a fullscreen view. Callbacks leave through a
 * Reporter, which hands them to the context's thread.
 */
#include "desktop/ad_plugin/native_ad_client.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/enum_names.hpp"
#include "desktop/ad_plugin/plugin_context.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto::desktop {
namespace {

using enum platform::AdCallbackKind;

constexpr Seconds kShowDelay = 50ms;
constexpr int kInternalErrorCode = 0;
constexpr int kNetworkErrorCode = 2;

}  // namespace

// Holds copies of the listener, payloads and scene, so it goes on working after its unit or client
// is gone. It is a snapshot: one made before a new load still tells of the earlier ad. The phone
// is a bare pointer and has to outlive it.
class NativeAdClient::Reporter {
public:
    Reporter(Phone& phone, PluginContext& context, platform::IAdPlugin::AdListener listener, const Unit& unit)
        : _phone(&phone), _context(context), _listener(std::move(listener)), _load(unit.payloads), _scene(unit.scene) {}

    void Send(platform::AdCallbackKind kind, std::string payload = {}) const {
        Send({.kind = kind, .unitId = _load.unitId, .payload = std::move(payload)});
    }

    void Fail(platform::AdCallbackKind kind, const std::string& reason) const {
        Send(kind, AdPayloads::Error(kInternalErrorCode, reason));
    }

    /// The impression and, but for Facebook, which never tells, what it paid.
    void Impression() const {
        // A price of 2.5 is sent as 2500 micros, or 0.0025 dollars, so the price is that of a
        // thousand impressions.
        constexpr double kMicrosPerImpression = 1000;
        Send(OnAdImpression);
        if (_load.network == AdNetwork::facebook) return;
        Send({OnAdPaid, _load.unitId, _load.PaidExtras(_scene), std::llround(_load.script.price * kMicrosPerImpression),
              "USD"});
    }

private:
    void Send(platform::AdCallback callback) const {
        if (!_context) return;
        _phone->journal.Record("ads", "callback", {{"name", EnumName(callback.kind)}, {"unit", callback.unitId}});
        _context->AnswerOnOwnThread([listener = _listener, callback = std::move(callback)] { listener(callback); });
    }

    Phone* _phone;
    Handle<PluginContext> _context;
    platform::IAdPlugin::AdListener _listener;
    AdPayloads _load;
    std::string _scene;
};

NativeAdClient::NativeAdClient(Phone& phone, PluginContext& context, AdNetwork network, NativeAdFormat format,
                               platform::IAdPlugin::AdListener listener)
    : StandIn(phone, "ads"), _context(context), _network(network), _format(format), _listener(std::move(listener)) {}

NativeAdClient::~NativeAdClient() {
    while (!_units.empty()) Destroy(std::string(_units.begin()->first));
}

int NativeAdClient::AdCount() const {
    return static_cast<int>(std::ranges::count_if(_units, [](const auto& unit) { return unit.second.ad != 0; }));
}

bool NativeAdClient::IsReady(const std::string& unitId) const {
    const auto unit = _units.find(unitId);
    return unit != _units.end() && unit->second.ad != 0;
}

bool NativeAdClient::InterceptsCreative(const std::string& unitId) const {
    const auto unit = _units.find(unitId);
    return unit != _units.end() && unit->second.intercept;
}

// Taking the entry out of the map makes answers still under way find nothing and stop. An unknown
// unit gives an empty node, and nothing happens.
void NativeAdClient::Destroy(const std::string& unitId) {
    const auto unit = _units.extract(unitId);
    if (unit && unit.mapped().banner) unit.mapped().banner->Object().Destroy();
}

NativeAdClient::Reporter NativeAdClient::ReporterOf(const Unit& unit) const {
    return {ThePhone(), _context, _listener, unit};
}

// Loading

void NativeAdClient::Load(const std::string& unitId, const BannerLayout& layout) {
    Unit& unit = _units[unitId];
    if (unit.stage != Stage::Idle) return;
    unit.stage = Stage::Loading;
    unit.layout = layout;
    // The load takes the held ad's own number, so EndLoad puts the same number back, with the
    // payloads of the load that fetched it.
    if (unit.ad != 0) {
        unit.loading = unit.ad;
        AfterLoadStep(unit, "load", LoadOutcome::fill, 0s, &NativeAdClient::EndLoad);
        return;
    }
    // With a fresh number, answers to earlier loads fall flat: if load 7 is under way when the
    // unit is destroyed and loaded again as 8, the answer carrying 7 no longer matches. Numbers
    // start at 1, which leaves 0 to mean no ad.
    unit.loading = _context.NextAdNumber();
    unit.payloads = {_network, unitId, UnitScript::Of(ThePhone().device, _network, unitId),
                     _context.GetSetting("configuration", "key_sample_ad_load_latency") == "True"};
    const UnitScript& script = unit.payloads.script;
    if (_network == AdNetwork::facebook) {
        AfterLoadStep(unit, "bid", script.bid, script.bid_delay, &NativeAdClient::EndBid);
    } else {
        LoadCreative(unit);
    }
}

void NativeAdClient::AfterLoadStep(Unit& unit, const char* call, LoadOutcome outcome, Seconds delay,
                                   void (NativeAdClient::*step)(Unit&, bool fills)) {
    if (outcome == LoadOutcome::silent || ConductOf(call).mode == Conduct::Mode::Silent) {
        unit.stage = Stage::Idle;  // The request is lost, and the next one starts afresh.
        return;
    }
    // The unit is looked up again by id when the answer comes, since a reference to it could
    // dangle by then. The network is checked at that moment too, so going offline during the delay
    // fails the load.
    Answer(call, delay, [this, step, outcome, unitId = unit.payloads.unitId, loading = unit.loading](bool works) {
        const auto found = _units.find(unitId);
        if (found == _units.end() || found->second.loading != loading) return;
        const bool online = ThePhone().IsOnline();
        if (!online) {
            found->second.payloads.script.error_code = kNetworkErrorCode;
            found->second.payloads.script.error_message = "Network error";
        }
        (this->*step)(found->second, works && online && outcome == LoadOutcome::fill);
    });
}

// A failed bid sends two callbacks, the bidding failure and then the failed load, and EndLoad
// makes the unit idle again.
void NativeAdClient::EndBid(Unit& unit, bool fills) {
    if (!fills) {
        ReporterOf(unit).Send(OnAdBiddingFailure, unit.payloads.LoadError());
        EndLoad(unit, false);
        return;
    }
    ReporterOf(unit).Send(OnAdBiddingSuccess, unit.payloads.Ad(unit.loading));
    if (unit.intercept) {
        unit.stage = Stage::CreativeHeld;
    } else {
        LoadCreative(unit);
    }
}

void NativeAdClient::DecideOnCreative(const std::string& unitId, bool load) {
    const auto found = _units.find(unitId);
    if (found == _units.end() || found->second.stage != Stage::CreativeHeld) return;
    Unit& unit = found->second;
    // The stage has to be set before LoadCreative, which puts it back to idle if the request is
    // lost; set afterwards, it would read loading with no answer to come.
    unit.stage = load ? Stage::Loading : Stage::Idle;
    if (load) {
        LoadCreative(unit);
    } else {
        ReporterOf(unit).Fail(OnAdFailedToLoad, "The bid lost");
    }
}

void NativeAdClient::LoadCreative(Unit& unit) {
    AfterLoadStep(unit, "load", unit.payloads.script.load, unit.payloads.script.delay, &NativeAdClient::EndLoad);
}

// A failure leaves the held ad alone, so a unit asked to report its ad again while offline still
// has it.
void NativeAdClient::EndLoad(Unit& unit, bool fills) {
    unit.stage = Stage::Idle;
    if (fills) {
        unit.ad = unit.loading;
        ReporterOf(unit).Send(OnAdLoaded, unit.payloads.Ad(unit.ad));
    } else {
        ReporterOf(unit).Send(OnAdFailedToLoad, unit.payloads.LoadError());
    }
}

// Showing

void NativeAdClient::Show(const std::string& unitId) {
    // Creates the unit if it was never loaded, so that a fullscreen show still gets its failure
    // callback, with the unit's id.
    Unit& unit = _units[unitId];
    unit.payloads.unitId = unitId;
    if (_format == NativeAdFormat::banner) {
        if (unit.ad != 0) ShowBanner(unit);
        return;
    }
    // Made before the Load below, which may replace the payloads with those of the next ad.
    const Reporter reporter = ReporterOf(unit);
    // Showing uses the ad up, so a load that was only going to report it again has to fetch another.
    const int ad = std::exchange(unit.ad, 0);
    // If ad 4 was to be reported again, the unit holds none by now, so Load fetches ad 5, and the
    // pending answer for 4 no longer matches.
    if (ad != 0 && unit.stage != Stage::Idle) {
        unit.stage = Stage::Idle;
        Load(unitId);
    }
    const UnitScript script = UnitScript::Of(ThePhone().device, _network, unitId);
    Answer("show", kShowDelay, [this, unitId, reporter, ad, script](bool works) {
        if (!_units.contains(unitId)) return;  // Destroyed meanwhile.
        if (ad == 0) return reporter.Fail(OnAdFailedToShow, "The ad is not ready");
        if (_context.IsFullscreenAdUp()) return reporter.Fail(OnAdFailedToShow, "Another ad is showing");
        if (!works || script.show == ShowOutcome::fail) return reporter.Fail(OnAdFailedToShow, "Show failed");
        ShowFullscreen(reporter, ad, script);
    });
}

void NativeAdClient::ShowFullscreen(const Reporter& reporter, int ad, const UnitScript& script) {
    const bool rewarded = _format == NativeAdFormat::reward;
    SampleFullscreenAd& view = SampleFullscreenAd::Create(
        ThePhone().lifeCycle, {.adNumber = ad,
                               .rewardAfter = rewarded ? std::optional(script.reward_after) : std::nullopt,
                               .closeAfter = script.close_after});
    view.Clicked.Subscribe(view, [reporter] { reporter.Send(OnAdClicked); });
    view.Rewarded.Subscribe(view, [reporter] { reporter.Send(OnUserEarnedReward); });
    // Bound to the context, as the client may be gone by then. UncoverApp comes after the
    // callback, so the app resumes behind it; with no_close the callback is left out but the app
    // still resumes.
    view.Closed.Subscribe(_context, [reporter, &context = _context, show = script.show] {
        if (show != ShowOutcome::no_close) reporter.Send(OnAdClosed);
        context.UncoverApp();
    });
    // The app may let go of this client as it is paused, so nothing of it is touched from here on.
    _context.CoverApp();
    reporter.Impression();
}

void NativeAdClient::ShowBanner(Unit& unit) {
    if (unit.banner) {
        unit.banner->Object().SetActive(true);
        return;
    }
    SampleBanner& banner = SampleBanner::Create(unit.layout, unit.ad, unit.payloads.script.refresh);
    unit.banner = banner;
    banner.Clicked.Subscribe(*this, [reporter = ReporterOf(unit)] {
        for (const auto kind : {OnAdClicked, OnBannerDetailOpened, OnBannerDetailClosed}) reporter.Send(kind);
    });
    banner.RefreshDue.Subscribe(*this, [this, unitId = unit.payloads.unitId] {
        if (const auto found = _units.find(unitId); found != _units.end()) RefreshBanner(found->second);
    });
    ReporterOf(unit).Impression();
}

// A refresh that can't fill is dropped without a callback and leaves the old ad up. Otherwise
// script and number are replaced before the reporter is made, so the payment it reports is the new
// ad's.
void NativeAdClient::RefreshBanner(Unit& unit) {
    const UnitScript script = UnitScript::Of(ThePhone().device, _network, unit.payloads.unitId);
    if (!unit.banner || !ThePhone().IsOnline() || script.load != LoadOutcome::fill) return;
    unit.payloads.script = script;
    unit.ad = _context.NextAdNumber();
    unit.banner->SetAd(unit.ad);
    const Reporter reporter = ReporterOf(unit);
    reporter.Send(OnAdLoaded, unit.payloads.Ad(unit.ad));
    reporter.Impression();
}

void NativeAdClient::Hide(const std::string& unitId) {
    const auto unit = _units.find(unitId);
    if (unit != _units.end() && unit->second.banner) unit->second.banner->Object().SetActive(false);
}

}  // namespace vialto::desktop
