#pragma once

#include <string>
#include <string_view>

namespace vialto::platform {

/// The phone's own key-value store. A key holds one value; reading it as another type gives the fallback.
/// Changes are seen at once and reach the disk soon after. Main thread only.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    /// Returns once every change so far has been written.
    virtual void Save() = 0;
};

}  // namespace vialto::platform
