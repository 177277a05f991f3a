/*
 * Answers questions about the app's install, ids and network from the device's facts. Ids and
 * times pass through Tell, which journals the call and can withhold the fact; network reports go
 * out after a short delay, and are checked against the last one so that a repeat isn't sent.
 */
#include "desktop/analytics/desktop_app_usage.hpp"

#include <utility>

#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

constexpr Seconds kReportTime = 50ms;

const platform::IDevice& Device() {
    return platform::Get<platform::IDevice>();
}

std::int64_t UnixMilliseconds(WallTime time) {
    return std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
}

std::string NetworkDescription() {
    const platform::Reachability reachability = Device().NetworkReachability();
    if (reachability == platform::Reachability::NotReachable) return "network-null";
    return reachability == platform::Reachability::CarrierData ? "Mobile" : "WIFI";
}

}  // namespace

// Gives the empty value of T unless the call is set to work normally: no text for an id, 0 for a
// time.
template <class T>
T DesktopAppUsage::Tell(std::string_view call, T fact) const {
    Record(call);
    return ConductOf(call).mode == Conduct::Mode::Normal ? std::move(fact) : T();
}

int DesktopAppUsage::GetAppVersionCode() {
    return Device().App().versionCode;
}

std::string DesktopAppUsage::GetDeviceId() {
    return Tell("device_id", Device().System().deviceId);
}

std::string DesktopAppUsage::GetDeviceAdId() {
    return Tell("advertising_id", Device().System().advertisingId);
}

std::int64_t DesktopAppUsage::GetFirstInstallTime() {
    return Tell("install_time", UnixMilliseconds(Device().FirstInstallTime()));
}

std::int64_t DesktopAppUsage::GetLastUpdateTime() {
    return Tell("update_time", UnixMilliseconds(Device().LastUpdateTime()));
}

std::int64_t DesktopAppUsage::GetUserFirstTouchTimestamp() {
    return Tell("first_touch", UnixMilliseconds(Device().FirstInstallTime()));
}

DesktopNetworkMonitor::DesktopNetworkMonitor(Phone& phone) : StandIn(phone, "network") {
    phone.device.OnChangedEvent.Subscribe(*this, [this] { ReportSoon(); });
}

void DesktopNetworkMonitor::Register(std::function<void(std::string)> observer) {
    Record("register");
    _observers.push_back(std::move(observer));
    // Forgetting the last report makes the new observer hear the network even if it hasn't
    // changed; earlier observers hear it again too.
    _reported.reset();
    ReportSoon();
}

void DesktopNetworkMonitor::ReportSoon() {
    Answer("changed", kReportTime, [this](bool works) {
        const std::string network = NetworkDescription();
        // The network is read after the delay, so WIFI lost and regained within it reports nothing
        // new. The order matters: with no observer or a failing call, _reported isn't touched, so
        // the change can still go out with a later answer.
        if (!works || _observers.empty() || std::exchange(_reported, network) == network) return;
        Record("changed", {{"network", network}});
        for (const auto& observer : _observers) observer(network);
    });
}

}  // namespace vialto::desktop
