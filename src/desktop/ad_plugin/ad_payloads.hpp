#pragma once

#include <string>

#include "desktop/ad_plugin/ad_script.hpp"

namespace vialto::desktop {

/// Writes the JSON that the plug-in's callbacks carry for one load of a unit.
struct AdPayloads {
    std::string Ad(int adNumber) const;
    std::string LoadError() const;
    /// Only a mediating network has any.
    std::string PaidExtras(const std::string& scene) const;

    /// An error of the plug-in itself.
    static std::string Error(int code, const std::string& message);

    AdNetwork network{};
    std::string unitId;
    UnitScript script;
    /// Whether a mediating network adds the latency of its waterfall.
    bool withLatency = false;
};

}  // namespace vialto::desktop
