/*
 * Merges an optional JSON overlay over a file of defaults and serves the result by dotted path.
 * The constructor and `Poll` both go through `Overlaid`, which starts from a copy of the defaults,
 * merges, then checks ranges and lastly entries. A value that breaks a rule throws `JsonError`,
 * which `Reading` turns into a `LaunchError` that names the file; unknown keys just collect
 * warnings. `_values` is shared with other threads under `_mutex`, but `_overlayText` is not, so
 * `Poll` must stay on one thread.
 */
#include "desktop/device_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "base/log.hpp"
#include "base/record.hpp"
#include "base/text.hpp"
#include "desktop/ad_plugin/ad_script.hpp"
#include "desktop/attribution/desktop_adjust.hpp"
#include "desktop/launch_error.hpp"
#include "desktop/push/desktop_push_messaging.hpp"

namespace vialto::desktop {
namespace {

// The bounds are doubles because `IsBetween` compares as double; this one is 1080 minutes either
// side of UTC.
constexpr double kLargestUtcOffsetMinutes = 18 * 60;
constexpr double kLatestStartTime = 253'402'300'799;  // The end of the year 9999.
constexpr double kSmallestScreenSide = 90;
constexpr double kLargestScreenSide = 8192;

// Throws `JsonError` and not `LaunchError`, since the file's name is known only further out, in
// `Reading`.
void Require(bool holds, std::string_view key, std::string_view expected) {
    if (!holds) throw JsonError(fmt::format("\"{}\" must be {}", key, expected));
}

// Whole numbers and fractions are one kind, so an overlay may put 1.5 over a default of 1 unless
// `CheckRanges` objects. Null would come out as "an object", so `Merge` rules it out on both sides
// before it compares.
std::string_view KindOf(const Json& value) {
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true or false";
    if (value.is_string()) return "a text";
    return value.is_array() ? "a list" : "an object";
}

// Both ends are included. The kind is tested first, because `get<double>` throws on a text.
bool IsBetween(const Json& value, double least, double most) {
    return value.is_number() && value.get<double>() >= least && value.get<double>() <= most;
}

// Goes by how the number is stored, so 5.0 is refused although its value is whole.
bool IsWholeBetween(const Json& value, double least, double most) {
    return value.is_number_integer() && IsBetween(value, least, most);
}

/// The parts of the file whose keys are names that the file chooses: services, networks, units and remote keys.
constexpr std::string_view kNamedByTheFile[] = {"faults", "ads.networks", "ads.units", "remote_config"};

/// Whether the keys under `prefix`, such as "ads.units.admob-banner.", lie in such a part.
bool IsNamedByTheFile(std::string_view prefix) {
    // The dot must follow the part directly: "ads.units.admob-banner." lies in "ads.units", while
    // "ads.units_old." does not, and neither does "ads." itself.
    return std::ranges::any_of(kNamedByTheFile, [&](std::string_view part) {
        return prefix.starts_with(part) && prefix.size() > part.size() && prefix[part.size()] == '.';
    });
}

/// Where the defaults know no key, the overlay's is a slip of the pen or a key of another release: it is warned of and
/// kept, for nothing reads it.
void Merge(Json& values, const Json& overlay, const std::string& prefix, std::vector<std::string>& warnings) {
    const bool named = IsNamedByTheFile(prefix);
    for (const auto& [key, value] : overlay.items()) {
        // Has to come before `values[key]`, which creates the key and would make each one look
        // known.
        if (!named && !values.contains(key)) warnings.push_back(fmt::format("unknown key \"{}\"", prefix + key));
        // A null in the overlay leaves the default as it is. Skipping it here also keeps an
        // unknown key from being created with a null.
        if (value.is_null()) continue;
        Json& target = values[key];
        // A default of null, or a key just created, accepts a value of any kind; the later checks
        // narrow it where they know the key.
        if (!target.is_null()) Require(KindOf(target) == KindOf(value), prefix + key, KindOf(target));
        // Objects are merged key by key, so an overlay that sets one member keeps its neighbours.
        // Lists and plain values are replaced whole: [1, 2] under [3] gives [3].
        if (target.is_object()) {
            Merge(target, value, prefix + key + '.', warnings);
        } else {
            target = value;
        }
    }
}

// Both members may be left out, so {} is a valid fault that stands for "normal" without delay.
bool IsFault(const Json& fault) {
    if (!fault.is_object()) return false;
    const Json mode = fault.value("mode", Json("normal"));
    const Json delay = fault.value("delay", Json(0));
    // `is_number` must precede the comparison: the JSON library orders values of different kinds
    // too, so a text would count as at least 0.
    return (mode == "normal" || mode == "silent" || mode == "fail") && delay.is_number() && delay >= 0;
}

// [1080, 1920] passes; [1080], [1080.5, 1920] and [80, 1920] don't.
bool IsScreenSize(const Json& size) {
    const auto isSide = [](const Json& side) { return IsWholeBetween(side, kSmallestScreenSide, kLargestScreenSide); };
    return size.is_array() && size.size() == 2 && std::ranges::all_of(size, isSide);
}

/// Checks `entry` at `path` as the stand-in reads it into a `Script`: a member of a wrong kind stops the program, and
/// one that the script lacks is warned of.
template <DescribedRecord Script>
void CheckEntry(const Json& entry, const std::string& path, std::vector<std::string>& warnings) {
    Require(entry.is_object(), path, "an object");
    // A scratch record: it is filled only to see whether `ReadJson` throws, and is then dropped.
    Script script;
    std::vector<std::string_view> members;
    ForEachField(script, [&]<class Field>(std::string_view member, Field& field) {
        members.push_back(member);
        const auto found = entry.find(std::string(member));
        // A member that the entry leaves out is no error.
        if (found == entry.end()) return;
        try {
            // The file names an outcome; a number would be read as one that has no name.
            if constexpr (DescribedEnum<Field>) {
                if (!found->is_string() || !ParseEnum<Field>(found->get<std::string>())) {
                    std::string names;
                    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Field>>(
                        [&](auto named) { names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", named.name); });
                    throw JsonError("expected one of " + names);
                }
            }
            ReadJson(*found, field);
        } catch (const JsonError& error) {
            throw JsonError(fmt::format("\"{}.{}\": {}", path, member, error.what()));
        }
    });
    // The other direction: the entry's own keys are looked up among the names gathered above.
    for (const auto& [member, value] : entry.items()) {
        if (std::ranges::find(members, member) == members.end())
            warnings.push_back(fmt::format("unknown key \"{}.{}\"", path, member));
    }
}

/// Checks each entry of the map or list at `path` as a `Script`.
template <DescribedRecord Script>
void CheckEntries(const Json& values, std::string_view path, std::vector<std::string>& warnings) {
    // "ads.networks" becomes the pointer "/ads/networks". A missing part yields null, which is
    // neither map nor list, so nothing is checked.
    const Json entries = values.value(Json::json_pointer('/' + ReplaceAll(std::string(path), ".", "/")), Json());
    if (entries.is_object()) {
        for (const auto& [name, entry] : entries.items())
            CheckEntry<Script>(entry, fmt::format("{}.{}", path, name), warnings);
    } else if (entries.is_array()) {
        for (size_t at = 0; at < entries.size(); ++at)
            CheckEntry<Script>(entries[at], fmt::format("{}[{}]", path, at), warnings);
    }
}

/// The members of each entry of the parts that the stand-ins read as scripts, messages or commands.
void CheckEntries(const Json& values, std::vector<std::string>& warnings) {
    CheckEntries<NetworkScript>(values, "ads.networks", warnings);
    // Units are named by id too, but networks only by `*` and their own names.
    const Json networks = values.value(Json::json_pointer("/ads/networks"), Json::object());
    for (const auto& [name, script] : networks.items()) {
        if (name != "*" && !ParseEnum<AdNetwork>(name))
            warnings.push_back(fmt::format("unknown key \"ads.networks.{}\"", name));
    }
    CheckEntries<UnitScript>(values, "ads.units", warnings);
    CheckEntries<InjectedCommand>(values, "ads.commands", warnings);
    CheckEntries<PlannedMessage>(values, "push.messages", warnings);
    // A single record and not a map of them, so it goes to `CheckEntry` directly; null means that
    // there is none.
    if (const Json attribution = values.value(Json::json_pointer("/adjust/attribution"), Json());
        !attribution.is_null())
        CheckEntry<platform::AdjustAttribution>(attribution, "adjust.attribution", warnings);
    // `CheckRanges` has run by now and refused any fault that isn't an object, so the items below
    // are members of faults.
    const Json faults = values.value("faults", Json::object());
    for (const auto& [name, fault] : faults.items()) {
        for (const auto& [member, value] : fault.items()) {
            if (member != "mode" && member != "delay")
                warnings.push_back(fmt::format("unknown key \"faults.{}.{}\"", name, member));
        }
    }
}

/// What the kind of a default cannot say.
void CheckRanges(const Json& values) {
    // `isValid` sees no nulls: a key that is missing or null passes, which lets the defaults leave
    // a setting open.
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
    // `all_of` walks the map's values, not its keys, and lets an empty map pass.
    check("faults", R"(a map to {"mode": "normal", "silent" or "fail", "delay": seconds})",
          [](const Json& value) { return std::ranges::all_of(value, IsFault); });
    check("remote_config", "a map to texts",
          [](const Json& value) { return std::ranges::all_of(value, &Json::is_string); });
    // `Merge` holds an overlay to the kind of a default that isn't null, so the overlay can choose
    // between these two kinds only where the default is null.
    for (const char* key : {"ads.config", "appsflyer.conversion_data", "campaign_lookup.answer", "prediction.answer"}) {
        check(key, "an object, or a text to send as it is",
              [](const Json& value) { return value.is_object() || value.is_string(); });
    }
}

// Without this test a list at the top would be merged under its indexes, as keys "0", "1" and so
// on.
Json ParseObject(const std::string& text) {
    Json json = ParseJson(text);
    if (!json.is_object()) throw JsonError("it must hold a JSON object");
    return json;
}

void WarnOf(const Path& file, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) Log::Warning(fmt::format("Device file {}: {}", file.string(), warning));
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

// Takes no lock, as no other thread can know the object yet.
DeviceFile::DeviceFile(const Path& defaults, std::optional<Path> overlay) : _overlay(std::move(overlay)) {
    Reading(defaults, [&] {
        _defaults = ParseObject(Files::Read(defaults));
        // An empty overlay puts the defaults through the same checks, so that a mistake of theirs
        // is reported under their own file and not the overlay's.
        _values = Overlaid("{}").first;
    });
    if (!_overlay) return;
    Reading(*_overlay, [&] {
        _overlayText = Files::Read(*_overlay);
        std::vector<std::string> warnings;
        std::tie(_values, warnings) = Overlaid(_overlayText);
        WarnOf(*_overlay, warnings);
    });
}

// Returns a copy made under the lock, so a later `Poll` can't change it in the caller's hands.
// Going on below a text or number finds nothing and gives null, as a missing key does.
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
    // Stays null if the text is unchanged or the new one is refused; the test under the lock takes
    // that as nothing to do.
    Json values;
    try {
        Reading(*_overlay, [&] {
            const std::string text = Files::Read(*_overlay);
            // The new text is remembered before it is parsed, so a malformed overlay is logged
            // once and not at each poll until it changes again. The `return` leaves only the
            // lambda.
            if (std::exchange(_overlayText, text) == text) return;
            std::vector<std::string> warnings;
            std::tie(values, warnings) = Overlaid(text);
            WarnOf(*_overlay, warnings);
        });
    } catch (const LaunchError& error) {
        Log::Error(error.what());
    }
    {
        // Reading and parsing are over by now, so callers of `At` wait only for the comparison and
        // the move.
        const std::scoped_lock lock(_mutex);
        // An edit that changes just spacing or the order of keys gives equal values and raises no
        // event.
        if (values.is_null() || values == _values) return;
        _values = std::move(values);
    }
    // Raised after the lock is released: a handler that calls `At` would otherwise block on the
    // mutex that its own thread holds.
    OnChangedEvent.Raise();
}

std::pair<Json, std::vector<std::string>> DeviceFile::Overlaid(const std::string& overlayText) const {
    // Starting from the defaults, not the current values, makes a key that was deleted from the
    // overlay fall back to its default.
    Json values = _defaults;
    std::vector<std::string> warnings;
    Merge(values, ParseObject(overlayText), "", warnings);
    // Must precede `CheckEntries`, which relies on the faults being objects.
    CheckRanges(values);
    CheckEntries(values, warnings);
    return {std::move(values), std::move(warnings)};
}

}  // namespace vialto::desktop
