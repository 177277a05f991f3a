#pragma once

#include <cstdint>
#include <string>

namespace vialto::admux {

/// A typed key-value store. Each getter gives `fallback` for a key that is absent. Main thread only.
class IPrefs {
public:
    virtual ~IPrefs() = default;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float fallback) const = 0;
    virtual void SetLong(const std::string& key, int64_t value) = 0;
    virtual int64_t GetLong(const std::string& key, int64_t fallback) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetBool(const std::string& key, bool fallback) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void Remove(const std::string& key) = 0;
};

/// The phone's own preference store. That has no long or boolean entries, so a long is kept as its decimal text, which
/// throws `std::invalid_argument` if it turns out not to be one, and a boolean as 1 or 0.
IPrefs& DevicePrefs();

/// The library's store: the native plug-in's, or `DevicePrefs` on a platform without one. Chosen at its first use.
IPrefs& PrefsManager();

}  // namespace vialto::admux
