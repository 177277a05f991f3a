/*
 * Turns the configured defaults into texts by key once, at construction, and answers lookups from
 * that copy.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/remoteconfig/remote_config_setting.hpp"

namespace vialto::nimbra::remoteconfig {

/// The defaults of the settings as values.
class LocalValues {
public:
    LocalValues() = default;
    explicit LocalValues(const std::vector<DefaultConfigValue>& entries) {
        // An entry of unknown type makes `Text` throw, and the whole construction with it.
        for (const DefaultConfigValue& entry : entries) _texts[entry.Key] = entry.Text();
    }

    ConfigValue Get(std::string_view key) const {
        const auto found = _texts.find(key);
        return found == _texts.end() ? ConfigValue() : ConfigValue(found->second, ValueSource::Local);
    }

private:
    // `std::less<>` lets `find` take a `std::string_view` without building a string.
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace vialto::nimbra::remoteconfig
