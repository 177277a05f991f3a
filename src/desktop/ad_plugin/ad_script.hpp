#pragma once

#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "base/clock.hpp"

// How the device file has the ad networks behave. docs/device.md explains each field.

namespace vialto::desktop {

class DeviceFile;

/// The numbers by which the app names networks, formats and banner positions.
enum class AdNetwork { facebook = 50001, admob = 50002, adx = 50025, applovin = 50027, aps = 50030 };
BOOST_DESCRIBE_ENUM(AdNetwork, facebook, admob, adx, applovin, aps)
BOOST_DEFINE_ENUM_CLASS(NativeAdFormat, banner, interstitial, reward)
enum class BannerPosition { Top = 0, Bottom = 1, Center = 6 };

BOOST_DEFINE_ENUM_CLASS(StartOutcome, succeed, fail, silent, crash)
BOOST_DEFINE_ENUM_CLASS(LoadOutcome, fill, fail, silent)
BOOST_DEFINE_ENUM_CLASS(ShowOutcome, normal, fail, no_close)

struct NetworkScript {
    static NetworkScript Of(const DeviceFile& device, AdNetwork network);

    StartOutcome start = StartOutcome::succeed;
    Seconds delay = 200ms;
};
BOOST_DESCRIBE_STRUCT(NetworkScript, (), (start, delay))

struct UnitScript {
    /// What is said of all units, overlaid with what is said of the network's, then of this one.
    static UnitScript Of(const DeviceFile& device, AdNetwork network, const std::string& unitId);

    LoadOutcome bid = LoadOutcome::fill;
    Seconds bid_delay = 200ms;
    LoadOutcome load = LoadOutcome::fill;
    Seconds delay = 400ms;
    double price = 2;
    int error_code = 3;
    std::string error_message = "No fill";
    std::string network_name = "AppLovin";

    ShowOutcome show = ShowOutcome::normal;
    std::optional<Seconds> close_after;
    Seconds reward_after = 5s;
    Seconds refresh = 30s;

    std::optional<std::string> payload;
    std::optional<std::string> paid_extras;
};
BOOST_DESCRIBE_STRUCT(UnitScript, (),
                      (bid, bid_delay, load, delay, price, error_code, error_message, network_name, show, close_after,
                       reward_after, refresh, payload, paid_extras))

/// A command of the native side, sent to the app once the plug-in has started, or when it is added to the file.
struct InjectedCommand {
    std::string command;
    Seconds after{};
};
BOOST_DESCRIBE_STRUCT(InjectedCommand, (), (command, after))

}  // namespace vialto::desktop
