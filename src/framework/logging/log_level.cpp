/*
 * Turns a level mask into text by walking its five flag bits from the lowest up.
 */
#include "framework/logging/log_level.hpp"

#include <string_view>
#include <vector>

#include "base/text.hpp"

namespace vialto::nimbra {

std::string ToText(LogLevel mask) {
    if (mask == LogLevel::All) return "All";
    if (mask == LogLevel::None) return "None";

    constexpr std::string_view kNamesByBit[] = {"Debug", "Info", "Warn", "Error", "Fatal"};
    auto bits = static_cast<unsigned>(mask);
    std::vector<std::string> names;
    for (const std::string_view name : kNamesByBit) {
        if (bits & 1U) names.emplace_back(name);
        bits >>= 1U;
    }
    // Bits left over have no name, so the number is given: 6 yields "Info, Warn", but 33 yields
    // "33", not "Debug".
    return bits == 0 ? Join(names, ", ") : std::to_string(static_cast<int>(mask));
}

}  // namespace vialto::nimbra
