#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "localization/locale_source.hpp"
#include "localization/text_accessor.hpp"

namespace vialto::localization {

namespace Formatter {

/// "Level_Guide text_1" becomes "LevelGuideText1".
std::string ConvertToCamelCase(std::string_view name);

}  // namespace Formatter

/// Turns keys into texts and pictures of the current language: first from the game's tables, then from the extra
/// sources of `GlobalState`. `forceConvertKey` passes the key through `ConvertToCamelCase`. Main thread only.
class LocaleRuntime final : public IRuntime {
public:
    using Accessors = std::map<std::string, TextAccessor, std::less<>>;

    /// The runtime over the game's own texts.
    static const LocaleRuntime& Instance();

    /// Throws `std::invalid_argument` without a delegate.
    LocaleRuntime(std::unique_ptr<IRuntime> delegate, Accessors accessors);

    /// Never an empty text.
    std::optional<std::string> FindProperty(std::string_view key, bool forceConvertKey) const;
    std::optional<std::string> FindProperty(std::string_view key) const override { return FindProperty(key, false); }

    /// Lets the delegate's error through.
    SpriteRef FindPicture(std::string_view key, bool forceConvertKey) const;
    SpriteRef FindPicture(std::string_view key) const override { return FindPicture(key, false); }

    /// Calls the accessor named `key`; the text is empty if there is none or `args` don't fit it. None of the game's
    /// keys takes arguments. Throws as `TextAccessor::Invoke` does.
    std::string GetFormatLocale(std::string_view key, bool forceCovertKey, const Arguments& args) const;
    std::string GetFormatLocale(std::string_view key, const Arguments& args) const {
        return GetFormatLocale(key, false, args);
    }

private:
    static std::string OnInvokeError(std::string_view key, const Arguments& args);

    std::unique_ptr<IRuntime> _delegate;
    Accessors _accessors;
};

}  // namespace vialto::localization
