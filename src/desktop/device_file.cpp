#include "desktop/device_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/log.hpp"
#include "base/text.hpp"
#include "desktop/launch_error.hpp"

namespace vialto::desktop {
namespace {

constexpr double kLargestUtcOffsetMinutes = 18 * 60;
constexpr double kLatestStartTime = 253'402'300'799;  // The end of the year 9999.
constexpr double kSmallestScreenSide = 90;
constexpr double kLargestScreenSide = 8192;

void Require(bool holds, std::string_view key, std::string_view expected) {
    if (!holds) throw JsonError(fmt::format("\"{}\" must be {}", key, expected));
}

std::string_view KindOf(const Json& value) {
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true or false";
    if (value.is_string()) return "a text";
    return value.is_array() ? "a list" : "an object";
}

bool IsBetween(const Json& value, double least, double most) {
    return value.is_number() && value.get<double>() >= least && value.get<double>() <= most;
}

bool IsWholeBetween(const Json& value, double least, double most) {
    return value.is_number_integer() && IsBetween(value, least, most);
}

void Merge(Json& values, const Json& overlay, const std::string& prefix) {
    for (const auto& [key, value] : overlay.items()) {
        if (value.is_null()) continue;
        Json& target = values[key];
        if (!target.is_null()) Require(KindOf(target) == KindOf(value), prefix + key, KindOf(target));
        if (target.is_object()) {
            Merge(target, value, prefix + key + '.');
        } else {
            target = value;
        }
    }
}

bool IsFault(const Json& fault) {
    if (!fault.is_object()) return false;
    const Json mode = fault.value("mode", Json("normal"));
    const Json delay = fault.value("delay", Json(0));
    return (mode == "normal" || mode == "silent" || mode == "fail") && delay.is_number() && delay >= 0;
}

bool IsScreenSize(const Json& size) {
    const auto isSide = [](const Json& side) { return IsWholeBetween(side, kSmallestScreenSide, kLargestScreenSide); };
    return size.is_array() && size.size() == 2 && std::ranges::all_of(size, isSide);
}

/// What the kind of a default cannot say.
void CheckRanges(const Json& values) {
    const auto check = [&](const char* key, std::string_view expected, const auto& isValid) {
        const Json value = values.value(Json::json_pointer('/' + ReplaceAll(key, ".", "/")), Json());
        Require(value.is_null() || isValid(value), key, expected);
    };
    for (const char* key : {"app_version_code", "system.api_level", "notifications.opened_by.id"}) {
        check(key, "a whole number of 32 bits",
              [](const Json& value) { return IsWholeBetween(value, INT32_MIN, INT32_MAX); });
    }
    check("locale", "a text such as \"th_TH\"", [](const Json& value) { return value.is_string(); });
    check("seed", "a whole number", [](const Json& value) { return value.is_number_integer(); });
    check("start_time", "Unix seconds", [](const Json& value) { return IsBetween(value, 0, kLatestStartTime); });
    check("utc_offset_minutes", "whole minutes, at most 18 hours",
          [](const Json& value) { return IsWholeBetween(value, -kLargestUtcOffsetMinutes, kLargestUtcOffsetMinutes); });
    check("screen", "[width, height], each from 90 to 8192", IsScreenSize);
    check("screen_width_dp", "above 0", [](const Json& value) { return value > 0; });
    check("network", "\"wifi\" or \"mobile\"", [](const Json& value) { return value == "wifi" || value == "mobile"; });
    check("faults", R"(a map to {"mode": "normal", "silent" or "fail", "delay": seconds})",
          [](const Json& value) { return std::ranges::all_of(value, IsFault); });
    check("remote_config", "a map to texts",
          [](const Json& value) { return std::ranges::all_of(value, &Json::is_string); });
}

Json ParseObject(const std::string& text) {
    Json json = ParseJson(text);
    if (!json.is_object()) throw JsonError("it must hold a JSON object");
    return json;
}

/// Runs `read`, and turns what goes wrong into a line about `file`.
template <class Read>
void Reading(const Path& file, const Read& read) {
    try {
        read();
    } catch (const FileError& error) {
        throw LaunchError(error.what());
    } catch (const JsonError& error) {
        throw LaunchError(fmt::format("Bad device file {}: {}", file.string(), error.what()));
    }
}

}  // namespace

DeviceFile::DeviceFile(const Path& defaults, std::optional<Path> overlay) : _overlay(std::move(overlay)) {
    Reading(defaults, [&] { _values = _defaults = ParseObject(Files::Read(defaults)); });
    if (!_overlay) return;
    Reading(*_overlay, [&] {
        _overlayText = Files::Read(*_overlay);
        _values = Overlaid(_overlayText);
    });
}

Json DeviceFile::At(std::string_view path) const {
    const std::scoped_lock lock(_mutex);
    const Json* value = &_values;
    for (const std::string& key : Split(path, '.')) {
        const auto found = value->find(key);
        if (found == value->end()) return {};
        value = &*found;
    }
    return *value;
}

void DeviceFile::Poll() {
    std::error_code ignored;
    // A pipe can be read only once, and an editor may remove the file for a moment as it saves.
    if (!_overlay || !std::filesystem::is_regular_file(*_overlay, ignored)) return;
    Json values;
    try {
        Reading(*_overlay, [&] {
            const std::string text = Files::Read(*_overlay);
            if (std::exchange(_overlayText, text) != text) values = Overlaid(text);
        });
    } catch (const LaunchError& error) {
        Log::Error(error.what());
    }
    {
        const std::scoped_lock lock(_mutex);
        if (values.is_null() || values == _values) return;
        _values = std::move(values);
    }
    OnChangedEvent.Raise();
}

Json DeviceFile::Overlaid(const std::string& overlayText) const {
    Json values = _defaults;
    Merge(values, ParseObject(overlayText), "");
    CheckRanges(values);
    return values;
}

}  // namespace vialto::desktop
