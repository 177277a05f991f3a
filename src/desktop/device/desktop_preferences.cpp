/*
 * Holds the preferences in memory and stores the whole object again when one changes. Reads go to
 * memory, and a value of another type than the one asked for counts as absent.
 */
#include "desktop/device/desktop_preferences.hpp"

#include <utility>

#include "base/text.hpp"

namespace vialto::desktop {

DesktopPreferences::DesktopPreferences(Phone& phone)
    : StandIn(phone, "preferences"), _file(phone, "preferences"), _values(_file.Load()) {}

void DesktopPreferences::DeleteKey(std::string_view key) {
    Record("delete", {{"key", key}});
    // Deleting an absent key is journaled but leaves the file alone.
    if (_values.erase(std::string(key)) > 0) _file.Store(_values);
}

int DesktopPreferences::GetInt(std::string_view key, int fallback) const {
    const Json value = Find(key);
    // A value set as a float, even 2.0, gives the fallback here.
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float DesktopPreferences::GetFloat(std::string_view key, float fallback) const {
    const Json value = Find(key);
    return value.is_number_float() ? value.get<float>() : fallback;
}

std::string DesktopPreferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json value = Find(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void DesktopPreferences::Save() {
    Record("save");
    _file.Flush();
}

void DesktopPreferences::Set(std::string_view key, Json value) {
    // Recorded before the value is moved away below. Only the journal's copy is masked; the file
    // gets the real value.
    Record("set", {{"key", key}, {"value", Journal::IsSecret(key) ? Json(Mask(DumpJson(value))) : value}});
    _values[std::string(key)] = std::move(value);
    _file.Store(_values);
}

}  // namespace vialto::desktop
