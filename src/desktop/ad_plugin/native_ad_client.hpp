#pragma once

#include <map>
#include <string>

#include "desktop/ad_plugin/ad_payloads.hpp"
#include "desktop/ad_plugin/sample_ads.hpp"
#include "desktop/stand_in.hpp"
#include "platform/ad_plugin.hpp"

namespace vialto::desktop {

class PluginContext;

/// One network's SDK in one format, holding at most one ad per unit. It may be made on any thread, and is used on the
/// main one. Loads under way end with it; a fullscreen ad stays up until it is closed.
class NativeAdClient final : public StandIn {
public:
    NativeAdClient(Phone& phone, PluginContext& context, AdNetwork network, NativeAdFormat format,
                   platform::IAdPlugin::AdListener listener);
    ~NativeAdClient();

    AdNetwork Network() const { return _network; }
    NativeAdFormat Format() const { return _format; }
    /// How many ads it holds.
    int AdCount() const;

    /// A unit that is already loading answers once for both calls, and one that holds an ad reports that ad again.
    void Load(const std::string& unitId, const BannerLayout& layout = {});
    bool IsReady(const std::string& unitId) const;
    void Show(const std::string& unitId);
    void Hide(const std::string& unitId);
    void Destroy(const std::string& unitId);

    void SetScene(const std::string& unitId, std::string scene) { _units[unitId].scene = std::move(scene); }
    void SetInterceptCreative(const std::string& unitId, bool intercept) { _units[unitId].intercept = intercept; }
    bool InterceptsCreative(const std::string& unitId) const;
    /// Ends the wait of a bid whose creative is held back.
    void DecideOnCreative(const std::string& unitId, bool load);

private:
    enum class Stage { Idle, Loading, CreativeHeld };

    struct Unit {
        Stage stage = Stage::Idle;
        /// Those of the latest load.
        AdPayloads payloads;
        /// The number of the ad being loaded, which tells one load's answers from the next one's.
        int loading = 0;
        /// The number of the ad it holds; 0 for none.
        int ad = 0;
        bool intercept = false;
        std::string scene;

        BannerLayout layout;
        Handle<SampleBanner> banner;
    };

    /// Sends the callbacks of one unit. It doesn't need the client to stay.
    class Reporter;

    Reporter ReporterOf(const Unit& unit) const;
    /// Runs one step of a load after `delay`, unless the load has been given up. `step` is told whether it fills.
    void AfterLoadStep(Unit& unit, const char* call, LoadOutcome outcome, Seconds delay,
                       void (NativeAdClient::*step)(Unit&, bool fills));
    void EndBid(Unit& unit, bool fills);
    void LoadCreative(Unit& unit);
    void EndLoad(Unit& unit, bool fills);

    void ShowBanner(Unit& unit);
    void RefreshBanner(Unit& unit);
    void ShowFullscreen(const Reporter& reporter, int ad, const UnitScript& script);

    PluginContext& _context;
    const AdNetwork _network;
    const NativeAdFormat _format;
    const platform::IAdPlugin::AdListener _listener;
    std::map<std::string, Unit> _units;
};

}  // namespace vialto::desktop
