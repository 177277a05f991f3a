/*
 * Turns the start-up line into a key-to-value map once, at construction, and later reads switches
 * from it by comparing the lower-cased value with two fixed word lists.
 */
#include "framework/runtime/app_context.hpp"

#include <algorithm>
#include <vector>

#include "base/text.hpp"

namespace vialto::nimbra {
namespace {

constexpr std::string_view kTrueWords[] = {"1", "true", "t", "yes", "y", "on"};
constexpr std::string_view kFalseWords[] = {"0", "false", "f", "no", "n", "off", ""};

}  // namespace

AppConfig::AppConfig(std::string_view arguments) {
    const std::vector<std::string> tokens = Split(arguments, ' ');
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].starts_with('-')) continue;
        const std::string key = tokens[i].substr(1);
        // The token after a key is taken as its value even if it begins with a dash, so "-level
        // -3" stores "-3" under "level". A repeated key keeps its last value.
        ++i;
        ConfigData[key] = i < tokens.size() ? tokens[i] : "";
    }
}

std::optional<bool> AppConfig::Flag(const std::string& key) const {
    const auto found = ConfigData.find(key);
    if (found == ConfigData.end()) return std::nullopt;
    const std::string word = ToLower(found->second);
    if (std::ranges::count(kTrueWords, word) > 0) return true;
    if (std::ranges::count(kFalseWords, word) > 0) return false;
    return std::nullopt;
}

}  // namespace vialto::nimbra
