/*
 * Converts an eCPM to the revenue of one impression, and gives ad values and infos as text.
 */
#include "mediation/api/ad_info.hpp"

#include <cmath>

#include "base/format.hpp"
#include "mediation/util/field_text.hpp"

namespace vialto::admux {

AdValue AdValue::FromECpm(double eCpm) {
    // A dollar is 1,000,000 micros and an eCPM pays for 1,000 impressions, so each dollar of it
    // makes 1,000 micros apiece: 2.5 gives 2500, which is $0.0025.
    constexpr double kMicrosPerImpression = 1000;
    return {std::llrint(eCpm * kMicrosPerImpression), "USD"};
}

std::string AdValue::ToString() const {
    return FieldText({{"Value", ToText(value)}, {"CurrencyCode", currencyCode}});
}

std::string AdInfo::ToString() const {
    return "AdInfo => " + FieldText({{"AdFormat", ToText(adFormat)},
                                     {"Platform", ToText(static_cast<int>(platform))},
                                     {"UnitId", unitId},
                                     {"AdValue", adValue.ToString()},
                                     {"PlacementName", placementName.value_or("")},
                                     {"NetworkId", ToText(networkId)},
                                     {"NetworkName", networkName.value_or("")},
                                     {"NetworkPlacement", networkPlacement.value_or("")}});
}

}  // namespace vialto::admux
