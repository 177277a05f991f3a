// What the lookups ask for texts and pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"

namespace vialto::localization {

using Arguments = std::vector<std::string>;

/// Finds things by key in the current language.
class IRuntime {
public:
    virtual ~IRuntime() = default;

    virtual std::optional<std::string> FindProperty(std::string_view key) const = 0;
    virtual SpriteRef FindPicture(std::string_view key) const = 0;
};

/// Asked for what the string tables lack. An empty text or a null picture passes the question on to the next source.
class IExtraLocaleSource {
public:
    virtual ~IExtraLocaleSource() = default;

    virtual std::string GetLocaleText(std::string_view key) const = 0;
    virtual std::string GetLocaleTextFormat(std::string_view key, const Arguments& args) const = 0;
    virtual SpriteRef GetLocaleSprite(std::string_view key) const = 0;
};

}  // namespace vialto::localization
