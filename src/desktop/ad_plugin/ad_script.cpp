/*
 * Builds the scripts of networks and units by reading several device file entries, from the
 * general to the specific, into one object that starts with the defaults.
 */
#include "desktop/ad_plugin/ad_script.hpp"

#include <initializer_list>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/record.hpp"
#include "desktop/device_file.hpp"

namespace vialto::desktop {
namespace {

/// A mistake in an entry is logged, and what follows it in that entry is ignored.
template <class Script>
Script Layered(const DeviceFile& device, const char* section, std::initializer_list<std::string> names) {
    const Json entries = device.At(section);
    Script script;
    // The order decides, as later names overwrite earlier ones: with a price of 1 under "*" and 3
    // under "applovin", a unit that names no price gets 3.
    for (const std::string& name : names) {
        const auto entry = entries.find(name);
        try {
            if (entry != entries.end()) ReadJson(*entry, script);
        } catch (const JsonError& error) {
            // Caught inside the loop, so the entries after a bad one still apply.
            Log::Error(fmt::format("Bad device file: {}.{}: {}", section, name, error.what()));
        }
    }
    return script;
}

}  // namespace

NetworkScript NetworkScript::Of(const DeviceFile& device, AdNetwork network) {
    return Layered<NetworkScript>(device, "ads.networks", {"*", EnumName(network)});
}

UnitScript UnitScript::Of(const DeviceFile& device, AdNetwork network, const std::string& unitId) {
    return Layered<UnitScript>(device, "ads.units", {"*", EnumName(network), unitId});
}

}  // namespace vialto::desktop
