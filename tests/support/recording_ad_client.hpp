/*
 * Stands at the receiving end of an ad bridge and turns each callback into a short line of text.
 * Details that don't fit the line, such as the parsed ad, the error or the extras of a payment,
 * are kept in public fields and overwritten by the next callback of that kind. They are set before
 * the line is recorded and announced, so a listener can read them at that moment. The commands of
 * the interface do nothing here.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/event.hpp"
#include "base/format.hpp"
#include "base/main_queue.hpp"
#include "mediation/bridge/ad_client.hpp"

namespace vialto::test {

/// An ad client for tests of its bridge, which they command directly. It only writes down what it hears.
class RecordingAdClient final : public admux::IBridgedAdClient {
public:
    using Id = const std::string&;

    RecordingAdClient(admux::Platform network, admux::AdFormat format) : _network(network), _format(format) {}

    /// What it has heard since this was last asked, as "loaded 2.5", "failed 3:No fill" or "paid 2500 USD".
    std::vector<std::string> Heard() { return std::exchange(_heard, {}); }

    // Raised after the line is stored, so a listener that calls Heard() gets that line too.
    Event<const std::string&> OnHeard;
    /// The latest ad of a revenue network, error, and extras of a payment.
    std::optional<admux::RevenuePluginAd> ad;
    std::optional<admux::AdErrorClient> error;
    std::string paidExtras;
    /// The unit of the latest click.
    std::string clickedUnit;

    int64_t UniqueId() const override { return _id; }
    admux::AdFormat Format() const override { return _format; }
    admux::Platform GetPlatform() const override { return _network; }
    // Stays false for the client's whole life, even after Destroy, which has no effect here.
    bool IsDestroyed() const override { return false; }

    void OnAdBiddingSuccess(Id, const admux::AdPayload& payload) override { Hear("bid" + Price(payload)); }
    void OnAdBiddingFailure(Id, const admux::ErrorPayload& payload) override { Hear("no bid" + Reason(payload)); }
    void OnAdLoaded(Id, const admux::AdPayload& payload) override { Hear("loaded" + Price(payload)); }
    void OnAdFailedToLoad(Id, const admux::ErrorPayload& payload) override { Hear("failed" + Reason(payload)); }
    void OnAdFailedToShow(Id, const admux::ErrorPayload& payload) override { Hear("not shown" + Reason(payload)); }
    void OnAdImpression(Id) override { Hear("impression"); }
    // The amount is written in micros as received, without conversion: 2500 gives "paid 2500 USD".
    void OnAdPaid(Id, int64_t micros, const std::string& currency, const std::string& extras) override {
        paidExtras = extras;
        Hear(fmt::format("paid {} {}", micros, currency));
    }
    void OnAdClicked(Id unitId) override {
        clickedUnit = unitId;
        Hear("clicked");
    }
    void OnUserEarnedReward(Id) override { Hear("reward"); }
    void OnAdClosed(Id) override { Hear("closed"); }
    void OnBannerDetailOpened(Id) override { Hear("detail opened"); }
    void OnBannerDetailClosed(Id) override { Hear("detail closed"); }

private:
    // From here to the creative requests, the commands are empty because tests give theirs to the
    // bridge itself. They are private, but still callable through the interface.
    void LoadAd(Id, admux::AdSize, admux::AdPosition) override {}
    void LoadAd(Id) override {}
    void SetExtraParameter(Id, const std::string&, const std::string&) override {}
    bool IsReady(Id) const override { return false; }
    void Show(Id) override {}
    void Hide(Id) override {}
    void Destroy(Id) override {}
    void NotifyWin(Id) override {}
    void NotifyLoss(Id) override {}
    void SetInterceptAdCreativeRequest(Id, bool) override {}
    bool IsInterceptAdCreativeRequest(Id) const override { return false; }
    void NotifyLoadAdCreative(Id) override {}
    void NotifyNotLoadAdCreative(Id) override {}

    void Hear(const std::string& what) {
        // A callback on another thread fails the test, but is still recorded, so the list shows
        // what arrived.
        EXPECT_TRUE(MainQueue::IsMainThread()) << what;
        _heard.push_back(what);
        OnHeard.Raise(what);
    }

    // For Admob the payload isn't parsed and the line carries no price, so a load reads just
    // "loaded" and the stored ad stays unset. For other networks the payload is parsed into the
    // stored ad, and a revenue of 2.5 gives "loaded 2.5".
    std::string Price(const admux::AdPayload& payload) {
        if (_network == admux::Platform::Admob) return "";
        return " " + ToText(ad.emplace(payload).GetRevenue());
    }

    // Parses the payload into the stored error and reads the text back from there. Code 3 with the
    // message "No fill" gives " 3:No fill"; the leading space separates it from the caller's word.
    std::string Reason(const admux::ErrorPayload& payload) {
        error.emplace(payload);
        return fmt::format(" {}:{}", error->GetCode(), error->GetMessage());
    }

    /// Far from the ids of the engine's own clients.
    static inline int64_t _lastId = 1'000'000;

    // The counter is shared by all clients of this type, so no two have the same id; the first
    // gets 1000001.
    const int64_t _id = ++_lastId;
    const admux::Platform _network;
    const admux::AdFormat _format;
    std::vector<std::string> _heard;
};

}  // namespace vialto::test
