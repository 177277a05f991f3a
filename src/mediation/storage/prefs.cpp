/*
 * Puts the `IPrefs` interface over two platform services, the ad plug-in's store and the phone's
 * preferences. The first has an entry kind for each type, so calls pass straight through; the
 * second lacks longs and booleans, which are converted on the way in and out. `PrefsManager` picks
 * one of them at its first use and keeps to it, while `DevicePrefs` always gives the phone's.
 * Neither class holds data, so all state is in the services.
 */
#include "mediation/storage/prefs.hpp"

#include <stdexcept>

#include "base/format.hpp"
#include "base/immortal.hpp"
#include "base/text.hpp"
#include "platform/ad_plugin.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

using Key = const std::string&;

class AndroidPrefsImpl final : public IPrefs {
public:
    void SetString(Key key, const std::string& value) override { Store().PutString(key, value); }
    std::string GetString(Key key, const std::string& fallback) const override {
        return Store().GetString(key, fallback);
    }
    void SetInt(Key key, int value) override { Store().PutInt(key, value); }
    int GetInt(Key key, int fallback) const override { return Store().GetInt(key, fallback); }
    void SetFloat(Key key, float value) override { Store().PutFloat(key, value); }
    float GetFloat(Key key, float fallback) const override { return Store().GetFloat(key, fallback); }
    void SetLong(Key key, int64_t value) override { Store().PutLong(key, value); }
    int64_t GetLong(Key key, int64_t fallback) const override { return Store().GetLong(key, fallback); }
    void SetBool(Key key, bool value) override { Store().PutBoolean(key, value); }
    bool GetBool(Key key, bool fallback) const override { return Store().GetBoolean(key, fallback); }
    bool HasKey(Key key) const override { return Store().Contains(key); }
    void Remove(Key key) override { Store().Remove(key); }

private:
    // The service is looked up at each call and must be registered by then. `PrefsManager` checks
    // for it before choosing this class.
    static platform::IAdPluginStore& Store() { return platform::Get<platform::IAdPluginStore>(); }
};

class DefaultPrefsImpl final : public IPrefs {
public:
    void SetString(Key key, const std::string& value) override { Store().SetString(key, value); }
    std::string GetString(Key key, const std::string& fallback) const override {
        return Store().GetString(key, fallback);
    }
    void SetInt(Key key, int value) override { Store().SetInt(key, value); }
    int GetInt(Key key, int fallback) const override { return Store().GetInt(key, fallback); }
    void SetFloat(Key key, float value) override { Store().SetFloat(key, value); }
    float GetFloat(Key key, float fallback) const override { return Store().GetFloat(key, fallback); }
    // Kept as text because a millisecond stamp such as 1700000000000 is too large for a 32-bit int
    // entry and would lose digits as a float.
    void SetLong(Key key, int64_t value) override { SetString(key, ToText(value)); }
    int64_t GetLong(Key key, int64_t fallback) const override {
        // The fallback makes the same trip through text: for an absent key, -1 becomes "-1" and is
        // parsed back to -1.
        const std::optional<int64_t> value = ParseInt64(GetString(key, ToText(fallback)));
        // Reached when the stored text isn't a number, for example if the key was written as an
        // ordinary string. `AdPrefs::GetFirstOpenTime` doesn't catch this, so it goes on to that
        // method's caller.
        if (!value) throw std::invalid_argument("The preference " + key + " is not a number.");
        return *value;
    }
    void SetBool(Key key, bool value) override { SetInt(key, value ? 1 : 0); }
    // The fallback is turned into 1 or 0 to match the stored form. Only 1 reads as true, so a
    // stored 2 gives false.
    bool GetBool(Key key, bool fallback) const override { return GetInt(key, fallback ? 1 : 0) == 1; }
    bool HasKey(Key key) const override { return Store().HasKey(key); }
    void Remove(Key key) override { Store().DeleteKey(key); }

private:
    static platform::IPreferences& Store() { return platform::Get<platform::IPreferences>(); }
};

}  // namespace

// On a platform without the plug-in, `PrefsManager` returns this same object, and both then share
// one set of keys.
IPrefs& DevicePrefs() {
    static Immortal<DefaultPrefsImpl> prefs;
    return *prefs;
}

IPrefs& PrefsManager() {
    static Immortal<AndroidPrefsImpl> android;
    // Decided once per run. The plug-in's store has to be registered before the first call from
    // anywhere; if it comes later, the library goes on using the phone's preferences and doesn't
    // see values kept in the plug-in.
    static IPrefs& chosen = platform::Find<platform::IAdPluginStore>() ? *android : DevicePrefs();
    return chosen;
}

}  // namespace vialto::admux
