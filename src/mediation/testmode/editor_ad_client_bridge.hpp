#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/clock.hpp"
#include "base/mortal.hpp"
#include "base/task.hpp"
#include "mediation/bridge/ad_client.hpp"

namespace vialto::admux {

class RequestParameter;
struct AdParameter;

/// The scripted outcome of one unit under the ad monitor.
struct SingleMediumLoadMonitor {
    Seconds biddingLoadTime{};
    bool biddingSuccess = false;
    bool success = false;
    Seconds loadTime{};
    float eCpm = 0;
    bool showSuccess = false;
};

/// A bridge to simulated ads, built from view templates, which the engine can't tell from a network's. With the ad
/// monitor on each step goes as the unit's extras say; without it every step succeeds.
///
/// Callbacks are made inside the call or the routine that causes them, and may end this bridge.
class BaseEditorAdClientBridge : public IAdClientBridge, public Mortal {
public:
    /// The bridge for the client's format. Throws `std::invalid_argument` for a format without one.
    static std::unique_ptr<BaseEditorAdClientBridge> Create(IBridgedAdClient& adClient);

    /// Must precede the load of a unit.
    void ConfigParams(const RequestParameter& reqParam, const AdParameter& adParam);

    bool AdClientCreated() const final { return true; }
    int64_t UniqueId() const final { return _adClient.UniqueId(); }
    bool IsDestroyed() const final { return _adClient.IsDestroyed(); }
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) final;
    void NotifyWin(const std::string& unitId) final;
    void NotifyLoss(const std::string& unitId) final;

    /// One flag serves all units.
    void SetInterceptAdCreativeRequest(const std::string&, bool isIntercept) final { _isIntercept = isIntercept; }
    bool IsInterceptAdCreativeRequest(const std::string&) const final { return _isIntercept; }
    void NotifyLoadAdCreative(const std::string& unitId) final;
    void NotifyNotLoadAdCreative(const std::string& unitId) final;

protected:
    explicit BaseEditorAdClientBridge(IBridgedAdClient& adClient) : _adClient(adClient) {}

    IBridgedAdClient& AdClient() const { return _adClient; }
    /// Throws `std::out_of_range` for a unit that was never configured.
    const SingleMediumLoadMonitor& MonitorOf(const std::string& unitId) const { return _monitors.at(unitId); }
    static AdError Failure(std::string message);

    /// Bids, if the network does, and then loads the creative unless that is intercepted.
    Task<> Load(std::string unitId);
    PluginAdPtr CreatePluginAd(const std::string& unitId) const;
    /// What one impression pays, in micros.
    int64_t GetPaid(const std::string& unitId) const;

private:
    /// Gets the loaded ad ready to be shown; false if that can't be done.
    virtual bool PrepareAd(const std::string& unitId) = 0;

    Task<> LoadCreative(std::string unitId);

    IBridgedAdClient& _adClient;
    std::map<std::string, SingleMediumLoadMonitor> _monitors;
    bool _isIntercept = false;
};

}  // namespace vialto::admux
