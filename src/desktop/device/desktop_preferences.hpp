/*
 * Declares preferences backed by a state file. The setters share Set, which changes the object and
 * stores it; the getters share Find and check the type of what it returns. A key set with SetInt
 * therefore reads as the fallback through GetFloat.
 */
#pragma once

#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/preferences.hpp"

namespace vialto::desktop {

/// Keeps the preferences as one JSON object, in which a value's kind is its type.
class DesktopPreferences final : public platform::IPreferences, public StandIn {
public:
    explicit DesktopPreferences(Phone& phone);

    bool HasKey(std::string_view key) const override { return _values.contains(std::string(key)); }
    void DeleteKey(std::string_view key) override;

    int GetInt(std::string_view key, int fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;

    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, ToJson(value)); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, value); }

    void Save() override;

private:
    // Null for an absent key, which no getter accepts as its type.
    Json Find(std::string_view key) const { return _values.value(std::string(key), Json()); }
    void Set(std::string_view key, Json value);

    // Has to stay before _values, which the constructor loads from it.
    StateFile _file;
    Json _values;
};

}  // namespace vialto::desktop
