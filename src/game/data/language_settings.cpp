/*
 * Looks up the game's texts and maps languages to the names and codes in one table. Every language
 * query goes through `Supported`, so the fallback to English is decided in a single place. Texts
 * take another path: the key is converted to the spelling of the localization table and then
 * looked up in the current locale.
 */
#include "game/data/language_settings.hpp"

#include <algorithm>
#include <iterator>

#include "game/data/log_utils.hpp"
#include "localization/locale_runtime.hpp"

namespace vialto::game::LanguageSettings {
namespace {

using localization::LocalLanguage;

struct Language {
    // The search key. Each value should appear once, as the search stops at the first match.
    LocalLanguage value;
    const char* description;
    const char* code;
};

/// English comes first: it stands in for every language that is not listed.
constexpr Language kLanguages[] = {
    {LocalLanguage::English, "English", "en"},
    {LocalLanguage::Dutch, "Nederlands", "nl"},
    {LocalLanguage::French, "Français", "fr"},
    {LocalLanguage::German, "Deutsch", "de"},
    {LocalLanguage::Indonesian, "Indonesia", "id"},
    {LocalLanguage::Italian, "Italiano", "it"},
    {LocalLanguage::Japanese, "日本語", "ja"},
    {LocalLanguage::Korean, "한국어", "kr"},
    {LocalLanguage::Portuguese, "Português", "pt"},
    {LocalLanguage::Russian, "Русский", "ru"},
    {LocalLanguage::Spanish, "Español", "es"},
    {LocalLanguage::Thai, "ไทย", "th"},
    {LocalLanguage::Turkish, "Türkçe", "tr"},
    {LocalLanguage::Vietnamese, "Tiếng Việt", "vn"},
    {LocalLanguage::ChineseTraditional, "繁體中文", "zh-cht"},
    {LocalLanguage::Malay, "Malaysia", "my"},
};

const Language& Supported(LocalLanguage language) {
    // A plain pointer into the static table, so the returned reference stays valid for the whole
    // run.
    const Language* found = std::ranges::find(kLanguages, language, &Language::value);
    return found == std::end(kLanguages) ? kLanguages[0] : *found;
}

}  // namespace

std::string GetLocalContent(std::string_view key) {
    const std::string tableKey = localization::Formatter::ConvertToCamelCase(key);
    // Logs the converted key, the one to search the table for when a text comes out empty.
    LogUtils::LanguageLog("real key is " + tableKey);
    return localization::LocaleRuntime::Instance().FindProperty(tableKey).value_or("");
}

std::string GetLocaleLanguageDescription(LocalLanguage language) {
    return Supported(language).description;
}

std::string GetLocaleLanguageCode(LocalLanguage language) {
    return Supported(language).code;
}

LocalLanguage SystemToSupportedLocale(int systemLanguage) {
    // Returns the row's own value, not the converted input, so an unlisted language comes back as
    // `English`.
    return Supported(localization::LanguageExtension::ToLocal(systemLanguage)).value;
}

}  // namespace vialto::game::LanguageSettings
