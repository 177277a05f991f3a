#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vialto::nimbra {

/// Start-up arguments such as "-mode s -level 3".
struct AppConfig {
    /// The line is split at every single blank. A key at its very end gets an empty value.
    explicit AppConfig(std::string_view arguments);

    /// Reads a value such as "1", "yes" or "off", in any case. Nothing for a missing key or another word.
    std::optional<bool> Flag(const std::string& key) const;

    std::map<std::string, std::string> ConfigData;
};

/// An application object for `GameContext::RunApplication`.
class IAppContext {
public:
    virtual ~IAppContext() = default;

    virtual void OnCreate(const AppConfig& config) = 0;
    virtual void OnPaused() = 0;
    virtual void OnFocusChanged(bool focused) = 0;
    virtual void OnResumed() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace vialto::nimbra
