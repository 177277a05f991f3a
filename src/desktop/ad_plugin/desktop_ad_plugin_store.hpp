/*
 * Declares a typed key-value store in which setters of all types lead to one Put, while getters
 * check the stored type. The values share one set of keys, so putting an int under a key that held
 * a string replaces the string.
 */
#pragma once

#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/ad_plugin.hpp"

namespace vialto::desktop {

/// The ad plug-in's preferences, kept in the data folder.
class DesktopAdPluginStore final : public platform::IAdPluginStore, public StandIn {
public:
    explicit DesktopAdPluginStore(Phone& phone);

    void PutString(const std::string& key, const std::string& value) override { Put(key, value); }
    void PutInt(const std::string& key, int value) override { Put(key, value); }
    void PutFloat(const std::string& key, float value) override { Put(key, value); }
    void PutLong(const std::string& key, int64_t value) override { Put(key, value); }
    void PutBoolean(const std::string& key, bool value) override { Put(key, value); }

    std::string GetString(const std::string& key, const std::string& fallback) const override;
    int GetInt(const std::string& key, int fallback) const override;
    float GetFloat(const std::string& key, float fallback) const override;
    int64_t GetLong(const std::string& key, int64_t fallback) const override;
    bool GetBoolean(const std::string& key, bool fallback) const override;

    // Ignores the type, so a key can be contained while a getter of another type still gives its
    // fallback.
    bool Contains(const std::string& key) const override { return _values.contains(key); }
    void Remove(const std::string& key) override;

private:
    void Put(const std::string& key, Json value);
    // Defined in the source file, so it can be used only there.
    template <class T>
    T Read(const std::string& key, bool (Json::*isOfType)() const, T fallback) const;

    // Must be declared before _values, which the constructor fills by loading from it.
    StateFile _file;
    Json _values;
};

}  // namespace vialto::desktop
