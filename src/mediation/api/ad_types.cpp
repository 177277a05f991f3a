/*
 * Gives lower-case names for enum values, and the text of a banner size.
 */
#include "mediation/api/ad_types.hpp"

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/text.hpp"

namespace vialto::admux {

std::string TargetExtensions::ToLowerInvariantString(Target target) {
    return ToLower(EnumName(target));
}

std::string AdFormatName::Name(AdFormat adFormat) {
    // Relies on the named formats being consecutive, 0 to 2; UnKnown is -1 and gives an empty
    // name.
    const bool named = adFormat >= AdFormat::Banner && adFormat <= AdFormat::Reward;
    return named ? ToLower(EnumName(adFormat)) : "";
}

std::string AdSize::ToString() const {
    return fmt::format("{}x{}", width, height);
}

}  // namespace vialto::admux
