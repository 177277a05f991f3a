/*
 * Maps each language to a font face and a line-breaking language, and runs the switch from one UI
 * language to another. A switch first gets the font, then makes it the default, tells the labels,
 * and last changes the language of the texts. A counter of switches lets a call that has been
 * overtaken notice it and stop. The lookups of fonts and effects need none of that state.
 */
#include "game/shell/rich_text_help.hpp"

#include <utility>

#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/kit/theme.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {
namespace {

using localization::LocalLanguage;

constexpr std::pair<std::string_view, TextEffects> kMaterials[] = {
    {"SoftShadow", theme::kSoftShadow},
    {"DeepShadow", theme::kDeepShadow},
    {"Outline", {.outline = 0.08f, .outlineColor = theme::kNight}},
};

/// The code of the language whose words break the lines of its texts.
std::string_view TextLanguageOf(LocalLanguage language) {
    switch (language) {
        case LocalLanguage::Dutch:
            return "nl";
        case LocalLanguage::French:
            return "fr";
        case LocalLanguage::German:
            return "de";
        case LocalLanguage::Indonesian:
            return "id";
        case LocalLanguage::Italian:
            return "it";
        case LocalLanguage::Malay:
            return "ms";
        case LocalLanguage::Portuguese:
            return "pt";
        case LocalLanguage::Russian:
            return "ru";
        case LocalLanguage::Spanish:
            return "es";
        case LocalLanguage::Turkish:
            return "tr";
        case LocalLanguage::Vietnamese:
            return "vi";
        default:
            return "";
    }
}

}  // namespace

Task<> RichTextHelp::SetLocaleLanguageAsync(LocalLanguage language) {
    // Counted even when the language is the current one, because that choice must also cancel a
    // switch under way. With French set, a call for German gets 1 and a following call for French
    // gets 2 and returns; German then finds 1 != 2 and changes nothing.
    const int thisSwitch = ++_switches;
    if (language == _language) co_return;
    const Font* font = co_await LoadFontAssetAsync(language);
    // Without a font the old language stays recorded, so the same choice can be tried again.
    if (!font || thisSwitch != _switches) co_return;

    _language = language;
    // The default font must be set before the event, since labels answer it by going back to the
    // font of the UI language.
    Font::SetDefault(*font);
    OnLanguageChangedEvent.Raise();
    localization::GlobalState::Instance().SetLocaleLanguage(language);
}

Task<const Font*> RichTextHelp::LoadFontAssetAsync(LocalLanguage language) {
    co_await YieldToMainQueue();
    const Font* font = GetFont(language);
    if (!font) Log::Error("There is no font named " + GetFontName(language));
    co_return font;
}

void RichTextHelp::LoadFontAsset(LocalLanguage language, std::function<void(const Font&)> onLoaded) {
    // Before the first switch `_language` is empty and equals no language, so the load goes ahead.
    if (language == _language) return;
    const Task<const Font*> load = LoadFontAssetAsync(language);
    // The callback holds its own copy of the task, as the local one is gone by then. If the font
    // is missing, onLoaded isn't called.
    load.OnCompleted([load, onLoaded = std::move(onLoaded)] {
        if (const Font* font = load.Result()) onLoaded(*font);
    });
}

std::string RichTextHelp::GetFontName(LocalLanguage language) {
    switch (language) {
        case LocalLanguage::Japanese:
            return "NotoSansJP";
        case LocalLanguage::Korean:
            return "NotoSansKR";
        case LocalLanguage::Thai:
            return "NotoSansThai";
        case LocalLanguage::ChineseTraditional:
            return "NotoSansTC";
        // Languages that share this face still differ in the line-breaking code that GetFont
        // passes along with the name.
        default:
            return "NotoSans";
    }
}

const Font* RichTextHelp::GetFont(LocalLanguage language) {
    return Font::Find(GetFontName(language), TextLanguageOf(language));
}

std::optional<TextEffects> RichTextHelp::GetMaterial(std::string_view name) {
    for (const auto& [materialName, effects] : kMaterials) {
        if (materialName == name) return effects;
    }
    return std::nullopt;
}

}  // namespace vialto::game
