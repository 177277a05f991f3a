/*
 * Reads backed-up events from a JSON file. `DeserializeObject` expects an array, and turns its
 * objects into events through `ToEvent`, which makes their parameters with `ToParameter`. A blank
 * file or another kind of JSON gives an empty list, while an exception gives no value, so the
 * caller can tell the two apart.
 */
#include "framework/analysis/native_event_backups.hpp"

#include <limits>
#include <string>

#include "base/log.hpp"
#include "base/record.hpp"
#include "base/text.hpp"

namespace vialto::nimbra {
namespace {

EventParameter ToParameter(const std::string& key, const Json& value) {
    // An unsigned number above the signed maximum would overflow, so 9223372036854775808 becomes a
    // double.
    const bool fitsInteger =
        value.is_number_integer() &&
        (!value.is_number_unsigned() || value.get<uint64_t>() <= std::numeric_limits<int64_t>::max());
    if (fitsInteger) return {key, value.get<int64_t>()};
    if (value.is_number()) return {key, value.get<double>()};
    if (value.is_boolean()) return {key, value.get<bool>()};
    // Null, arrays and objects are kept as their JSON text.
    return {key, value.is_string() ? value.get<std::string>() : DumpJson(value)};
}

EventInfo ToEvent(const Json& entry) {
    EventInfo event;
    if (const Json name = entry.value("EventName", Json()); !name.is_null()) {
        // Borrows the parameter's conversion so that a name that isn't text still gives one: 5
        // becomes "5".
        event.eventName = ToParameter("", name).ValueText();
    }
    ReadJson(entry.value("IsSensitivity", Json()), event.isSensitivity);
    if (const Json parameters = entry.value("params", Json()); parameters.is_object()) {
        for (const auto& member : parameters.items())
            event.parameters.push_back(ToParameter(member.key(), member.value()));
    }
    return event;
}

}  // namespace

std::optional<NativeEventBackups> CustomEventBackupArchive::DeserializeObject(const Path& filePath) {
    try {
        const std::string text = Files::Read(filePath);
        const Json entries = IsBlank(text) ? Json() : ParseJson(text);
        NativeEventBackups backups;
        if (!entries.is_array()) return backups;
        for (const Json& entry : entries) {
            // An entry that isn't an object is skipped, and the others are kept.
            if (entry.is_object()) backups.eventList.push_back(ToEvent(entry));
        }
        return backups;
    } catch (const std::exception& error) {
        // One exception gives up the whole list, including the events already read.
        Log::Error(std::string("Deserialize failed:") + error.what());
        return std::nullopt;
    }
}

}  // namespace vialto::nimbra
