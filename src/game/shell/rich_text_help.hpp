#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "base/task.hpp"
#include "engine/text/text_style.hpp"
#include "framework/runtime/singleton_component.hpp"
#include "localization/local_language.hpp"

namespace vialto::game {

/// Owns the font of the UI language. A change of language goes through here, so that the font changes first.
/// Every label without a font of its own follows it.
class RichTextHelp final : public nimbra::SingletonComponent<RichTextHelp> {
public:
    /// Loads the language's font, raises `OnLanguageChangedEvent`, then sets the UI language. Choosing the current
    /// language does nothing, and of overlapping calls the last one wins.
    Task<> SetLocaleLanguageAsync(localization::LocalLanguage language);
    void SetLocaleLanguage(localization::LocalLanguage language) { SetLocaleLanguageAsync(language); }

    /// Fonts are shared and stay loaded, so there is nothing to give back.
    static Task<const Font*> LoadFontAssetAsync(localization::LocalLanguage language);
    /// Doesn't call back for the current language, whose font labels have anyway.
    void LoadFontAsset(localization::LocalLanguage language, std::function<void(const Font&)> onLoaded);
    static std::string GetFontName(localization::LocalLanguage language);
    /// The font that `LoadFontAssetAsync` gives for `language`, at once: its face, and the language whose words break
    /// its lines. Null where there is none of that name.
    static const Font* GetFont(localization::LocalLanguage language);

    /// The shared look of that name: "SoftShadow", "DeepShadow" or "Outline".
    static std::optional<TextEffects> GetMaterial(std::string_view name);

    Event<> OnLanguageChangedEvent;

private:
    std::optional<localization::LocalLanguage> _language;
    int _switches = 0;
};

}  // namespace vialto::game
