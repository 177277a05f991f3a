#include "mediation/api/ad_types.hpp"

#include <cstdint>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/text.hpp"

namespace vialto::admux {

std::string TargetExtensions::ToLowerInvariantString(Target target) {
    return ToLower(EnumName(target));
}

std::string AdFormatName::Name(AdFormat adFormat) {
    const bool named = adFormat >= AdFormat::Banner && adFormat <= AdFormat::Reward;
    return named ? ToLower(EnumName(adFormat)) : "";
}

std::string AdSize::ToString() const {
    return fmt::format("{}x{}", width, height);
}

int AdSize::GetHashCode() const {
    return static_cast<int>(((static_cast<uint32_t>(width) ^ 781U) * 11U) ^ static_cast<uint32_t>(height));
}

}  // namespace vialto::admux
