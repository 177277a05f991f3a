/*
 * Converts between a joined text of app ids and the id of one target. Reading and merging both
 * take their letters from `GetAppIdPrefix`, so a change there affects both.
 */
#include "mediation/util/app_id_parser.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "base/text.hpp"

namespace vialto::admux {

std::optional<std::string> AppIdParser::GetAppId(Target target, std::string_view originId) {
    constexpr size_t kPrefixAndSeparator = 2;
    if (IsBlank(originId)) return std::nullopt;
    // Empty text would pass this test too, so blank text has to be ruled out first.
    if (originId.find_first_not_of("0123456789") == std::string_view::npos) return std::string(originId);

    const std::vector<std::string> parts = Split(originId, '~');
    // The outer loop runs over the prefixes, so the target's own part wins wherever it stands: for
    // iOS, ":-9~i-222" gives "222".
    for (const char prefix : {GetAppIdPrefix(target), kPrefixDefaults}) {
        for (const std::string& part : parts) {
            if (!part.starts_with(prefix)) continue;
            // "i" alone throws, while "i-" gives an empty id.
            if (part.size() < kPrefixAndSeparator) throw std::out_of_range("Malformed app id: " + part);
            return part.substr(kPrefixAndSeparator);
        }
    }
    return std::nullopt;
}

char AppIdParser::GetAppIdPrefix(Target target) {
    switch (target) {
        case Target::Android:
            return kPrefixAndroid;
        case Target::IOS:
            return kPrefixIOS;
    }
    throw std::out_of_range("target");
}

std::string AppIdParser::MergeAppIds(const std::vector<TargetAppId>& appIds) {
    std::vector<std::string> parts;
    for (const auto& [target, appId] : appIds) {
        if (!IsBlank(appId)) parts.push_back(fmt::format("{}-{}", GetAppIdPrefix(target), appId));
    }
    return Join(parts, "~");
}

}  // namespace vialto::admux
