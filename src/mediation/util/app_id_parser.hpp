#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

struct TargetAppId {
    Target target = Target::Android;
    std::string appId;
};

/// Reads and writes the app ids of several targets as one text, such as "a-111~i-222".
struct AppIdParser {
    static constexpr char kPrefixAndroid = 'a';
    static constexpr char kPrefixIOS = 'i';
    static constexpr char kPrefixWindows = 'w';
    static constexpr char kPrefixMacOs = 'm';
    static constexpr char kPrefixEditor = 'e';
    /// For every target without a part of its own.
    static constexpr char kPrefixDefaults = ':';

    /// A text of digits alone is the id of every target. Throws `std::out_of_range` if the target's part is cut short.
    static std::optional<std::string> GetAppId(Target target, std::string_view originId);
    static char GetAppIdPrefix(Target target);
    /// Leaves out blank ids.
    static std::string MergeAppIds(const std::vector<TargetAppId>& appIds);
};

}  // namespace vialto::admux
