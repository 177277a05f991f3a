/*
 * Splits the device's locale name into language, script and region, then derives a culture name
 * and a language number from them. Parsing settles the letter case, so the later comparisons can
 * be exact.
 */
#include "platform/locale.hpp"

#include <algorithm>
#include <utility>

#include "base/text.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::platform {
namespace {

constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;
constexpr int kOtherLanguage = 43;
constexpr std::size_t kScriptLength = 4;

// Phones still report the withdrawn codes "iw" and "in".
constexpr std::pair<std::string_view, int> kLanguageNumbers[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"cs", 7},  {"da", 8},
    {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
    {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22},
    {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"nn", 26}, {"pl", 27}, {"pt", 28},
    {"ro", 29}, {"ru", 30}, {"sr", 31}, {"hr", 31}, {"sh", 31}, {"sk", 32}, {"sl", 33}, {"es", 34},
    {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39}, {"ms", 42},
};

bool WritesTraditionalChinese(const Locale& locale) {
    // A script outranks the region: "zh-Hans-HK" is simplified, although "zh-HK" is traditional.
    if (!locale.script.empty()) return locale.script == "hant";
    return locale.region == "TW" || locale.region == "HK" || locale.region == "MO";
}

}  // namespace

Locale Locale::Parse(std::string_view name) {
    // Drops an encoding or modifier, so "th_TH.UTF-8" is read as "th_TH"; with neither, `npos`
    // keeps the whole name.
    name = name.substr(0, name.find_first_of(".@"));
    Locale locale;
    while (!name.empty()) {
        const std::string_view tag = name.substr(0, name.find_first_of("_-"));
        // No separator follows the last tag, so the count is capped at what remains;
        // `remove_prefix` past the end is undefined.
        name.remove_prefix(std::min(tag.size() + 1, name.size()));
        if (locale.language.empty()) {
            locale.language = ToLower(tag);
        } else if (tag.size() == kScriptLength) {
            locale.script = ToLower(tag);
        } else if (locale.region.empty()) {
            // Only the first such tag counts; later ones, such as variants, are dropped.
            locale.region = ToUpper(tag);
        }
    }
    return locale;
}

Locale Locale::OfDevice() {
    return Parse(Get<IDevice>().LocaleName());
}

std::string Locale::CultureName() const {
    return region.empty() ? language : language + '-' + region;
}

int Locale::SystemLanguage() const {
    // Chinese has two numbers, so it is settled here and is absent from the table.
    if (language == "zh") return WritesTraditionalChinese(*this) ? kChineseTraditional : kChineseSimplified;
    for (const auto& [code, number] : kLanguageNumbers) {
        if (code == language) return number;
    }
    return kOtherLanguage;
}

}  // namespace vialto::platform
