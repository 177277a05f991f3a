#pragma once

#include <string>
#include <string_view>

#include "localization/local_language.hpp"

/// The game's texts and its sixteen languages. Any other language counts as English. Main thread only.
namespace vialto::game::LanguageSettings {

/// The text of a key such as "General_Text_Level" in the current language; empty if there is none.
std::string GetLocalContent(std::string_view key);

/// The language's own name for itself.
std::string GetLocaleLanguageDescription(localization::LocalLanguage language);
/// The code that analytics receive. Not all are standard ones: "kr", "vn", "zh-cht" and "my" are what reports expect.
std::string GetLocaleLanguageCode(localization::LocalLanguage language);

localization::LocalLanguage SystemToSupportedLocale(int systemLanguage);

}  // namespace vialto::game::LanguageSettings
