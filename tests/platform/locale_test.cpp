/*
 * Checks the culture name and the language number that Locale::Parse derives from one name, for
 * case, separators, script subtags, suffixes and the empty name.
 */
#include "platform/locale.hpp"

#include <gtest/gtest.h>

namespace vialto::platform {
namespace {

TEST(Locale, GivesCultureAndLanguageNumber) {
    const struct {
        const char* name;
        const char* culture;
        int language;
    } cases[] = {
        {"th_TH", "th-TH", 36}, {"de_DE.UTF-8@euro", "de-DE", 15},
        {"EN", "en", 10},       {"zh_CN", "zh-CN", 40},
        {"zh_TW", "zh-TW", 41}, {"zh-Hans-HK", "zh-HK", 40},
        {"zh-Hant", "zh", 41},  {"in_ID", "in-ID", 20},
        {"ms_MY", "ms-MY", 42}, {"hi_IN", "hi-IN", 43},
        {"fa_ir", "fa-IR", 43}, {"", "", 43},
    };
    // Three rows share the number 43, so a failure also prints the name it came from.
    for (const auto& c : cases) {
        EXPECT_EQ(Locale::Parse(c.name).CultureName(), c.culture) << c.name;
        EXPECT_EQ(Locale::Parse(c.name).SystemLanguage(), c.language) << c.name;
    }
}

}  // namespace
}  // namespace vialto::platform
