/*
 * Answers reads from a JSON object in memory and writes the whole object to the state file after
 * each change. The getters share Read, which takes the JSON type they expect, and the setters
 * share Put.
 */
#include "desktop/ad_plugin/desktop_ad_plugin_store.hpp"

#include <utility>

namespace vialto::desktop {

DesktopAdPluginStore::DesktopAdPluginStore(Phone& phone)
    : StandIn(phone, "ad_preferences"), _file(phone, "ad_preferences"), _values(_file.Load()) {}

template <class T>
T DesktopAdPluginStore::Read(const std::string& key, bool (Json::*isOfType)() const, T fallback) const {
    const auto found = _values.find(key);
    // A value of another type counts as absent and gives the fallback. The end check has to come
    // first, as the iterator is dereferenced after it.
    return found != _values.end() && ((*found).*isOfType)() ? found->get<T>() : fallback;
}

std::string DesktopAdPluginStore::GetString(const std::string& key, const std::string& fallback) const {
    return Read(key, &Json::is_string, fallback);
}

int DesktopAdPluginStore::GetInt(const std::string& key, int fallback) const {
    return Read(key, &Json::is_number_integer, fallback);
}

float DesktopAdPluginStore::GetFloat(const std::string& key, float fallback) const {
    // A whole number written by PutInt isn't a JSON float, so it gives the fallback here.
    return Read(key, &Json::is_number_float, fallback);
}

int64_t DesktopAdPluginStore::GetLong(const std::string& key, int64_t fallback) const {
    // Shares its type check with GetInt, so it also reads what PutInt wrote.
    return Read(key, &Json::is_number_integer, fallback);
}

bool DesktopAdPluginStore::GetBoolean(const std::string& key, bool fallback) const {
    return Read(key, &Json::is_boolean, fallback);
}

void DesktopAdPluginStore::Remove(const std::string& key) {
    // Removing an absent key neither journals nor writes the file.
    if (_values.erase(key) == 0) return;
    Record("remove", {{"key", key}});
    _file.Store(_values);
}

void DesktopAdPluginStore::Put(const std::string& key, Json value) {
    Record("put", {{"key", key}, {"value", value}});
    _values[key] = std::move(value);
    _file.Store(_values);
}

}  // namespace vialto::desktop
