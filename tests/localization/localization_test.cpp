/*
 * Checks the string tables of all supported languages for completeness, markup and punctuation,
 * and then the lookup built on them. A lookup goes from the current language's table to English
 * and then to extra sources, and bound components refresh when GlobalState announces a language.
 * That state and the sources outlive a test, so tests that hook into them also detach what they
 * added.
 */
#include <gmock/gmock.h>
#include <re2/re2.h>

#include "base/text.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "localization/global_state.hpp"
#include "localization/locale.hpp"
#include "localization/locale_components.hpp"
#include "localization/locale_runtime.hpp"
#include "localization/string_table.hpp"
#include "support/phone_test.hpp"

namespace vialto::localization {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using Localization = test::PhoneTest;

const LocaleRuntime& Runtime() {
    return LocaleRuntime::Instance();
}

void Speak(LocalLanguage language) {
    GlobalState::Instance().SetLocaleLanguage(language);
}

TEST_F(Localization, EveryLanguageHasEveryTextWithItsMarkup) {
    // The included list is expanded with a macro that quotes each key, so a key added there is
    // checked here without further work.
    const std::vector<std::string> keys = {
#define TEXT_KEY(key) #key,
#include "localization/text_keys.inc"
#undef TEXT_KEY
    };
    for (const LocalLanguage language : LocaleConfig::Supports) {
        const StringTable& table = StringTable::Of(language);
        // A missing key reads as an empty string, so the blank check below catches missing and
        // empty texts alike.
        const auto text = [&](const std::string& key) { return table.ReadProperty(key).value_or(""); };
        SCOPED_TRACE(text("LanguageList"));

        // Equal counts, together with a text found for each key, mean that a table has no key
        // beyond the list.
        EXPECT_EQ(table.Properties().size(), keys.size());
        int sameAsEnglish = 0;
        for (const std::string& key : keys) {
            EXPECT_FALSE(IsBlank(text(key)) || Contains(text(key), "{")) << key;
            sameAsEnglish += text(key) == LanguageEn.ReadProperty(key);
        }
        // Up to seven texts may equal the English ones, for words that languages share. English
        // itself matches throughout and is exempt.
        EXPECT_TRUE(language == LocalLanguage::English || sameAsEnglish < 8) << sameAsEnglish;
        // The whole text has to match, and the plain parts admit no '<', so exactly two links fit,
        // 01 before 02. Text may be lacking only after the second.
        EXPECT_THAT(
            text("PrivacyPageText"),
            testing::MatchesRegex(R"([^<]+<u><link="01">[^<]+</link></u>[^<]+<u><link="02">[^<]+</link></u>[^<]*)"));
        EXPECT_THAT(text("LevelGuideText2"), ContainsRegex("<#18C37C>[^<]+</color>"));
        for (const char* key : {"PrivacyPageText", "NotificationWed2Des", "NotificationFri1Des", "NotificationSat1Des",
                                "NotificationSat2Des", "NotificationSun1Des"}) {
            EXPECT_THAT(text(key), HasSubstr("Vialto")) << key;
        }
    }
}

/// A name with the ending of each word cut off, so that a name inflected by its sentence is still the same name.
std::u32string Stems(std::string_view name) {
    std::u32string stems;
    std::u32string word;
    // The added space closes the last word, which would otherwise never reach the result.
    for (const char32_t character : DecodeUtf8(std::string(name) + ' ')) {
        // A no-break space parts words too, so a name matches whichever of the two spaces a
        // translation uses.
        if (character != U' ' && character != U'\u00A0') {
            word += character;
        } else if (!word.empty()) {
            // Words of up to three characters stay whole, longer ones lose their last: "Terms of
            // Use" becomes "Term of Use ".
            stems += word.substr(0, word.size() > 3 ? word.size() - 1 : word.size()) + U' ';
            word.clear();
        }
    }
    return stems;
}

TEST_F(Localization, ThePoliciesHaveOneNameInEachLanguage) {
    const RE2 links(R"(<link="01">([^<]+)</link>.*<link="02">([^<]+)</link>)");
    for (const LocalLanguage language : LocaleConfig::Supports) {
        const StringTable& table = StringTable::Of(language);
        const auto text = [&](const char* key) { return table.ReadProperty(key).value_or(""); };
        SCOPED_TRACE(text("LanguageList"));
        std::string terms;
        std::string privacy;
        // Without both names the comparisons below would run against empty strings, so this stops
        // the test.
        ASSERT_TRUE(RE2::PartialMatch(text("PrivacyPageText"), links, &terms, &privacy));
        EXPECT_EQ(Stems(text("SettingPageLinkTOS")), Stems(terms));
        EXPECT_EQ(Stems(text("SettingPageLinkPP")), Stems(privacy));
    }
}

TEST_F(Localization, FrenchPunctuationNeverStartsALine) {
    // Refuses an ordinary space and also U+00A0 before the marks; the narrow no-break space U+202F
    // is accepted.
    const RE2 breakable(R"([ \x{a0}][!?:;])");
    for (const auto& [key, text] : LanguageFr.Properties()) {
        EXPECT_FALSE(RE2::PartialMatch(text, breakable)) << key << ": " << text;
    }
    // The victory dialog adds "!" to its title.
    EXPECT_THAT(LanguageFr.ReadProperty("GenericTextVictory").value_or(""), testing::EndsWith("\u202F"));
}

TEST_F(Localization, SpanishOpensEveryExclamationAndQuestion) {
    const auto count = [](std::string_view text, std::string_view mark) {
        size_t found = 0;
        // Counts bytes rather than characters, which is sound in UTF-8: an ASCII mark never occurs
        // inside a longer character.
        for (size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) ++found;
        return found;
    };
    for (const auto& [key, text] : LanguageEs.Properties()) {
        // The victory dialog adds "!" to its title.
        const size_t added = key == "GenericTextVictory";
        // A title with one opening mark and no closing one passes, as 1 equals 0 + 1.
        EXPECT_EQ(count(text, "¡"), count(text, "!") + added) << key << ": " << text;
        EXPECT_EQ(count(text, "¿"), count(text, "?")) << key << ": " << text;
    }
}

TEST_F(Localization, StartsInTheDevicesLanguageAndAnnouncesEverySetting) {
    StartPhone(R"({"locale": "th_TH"})");
    EXPECT_EQ(Locale::LanguageList(), "ไทย");

    std::vector<int> heard;
    GlobalState& state = GlobalState::Instance();
    const Subscription local = state.OnLocalLanguageChangedEvent.Subscribe(
        [&](LocalLanguage language) { heard.push_back(static_cast<int>(language)); });
    const Subscription system = state.OnLanguageChangedEvent.Subscribe([&](int number) { heard.push_back(number); });
    Speak(LocalLanguage::Unknown);
    // An unknown language is shown in English, though it is announced with numbers of its own.
    EXPECT_EQ(Locale::LanguageList(), "English");
    Speak(LocalLanguage::Turkish);
    Speak(LocalLanguage::Turkish);
    EXPECT_EQ(Locale::LanguageList(), "Türkçe");
    // Each of the three settings is heard through both events, which makes six numbers. Setting
    // Turkish a second time changes nothing and is announced all the same.
    EXPECT_THAT(heard, ElementsAre(43, 999, 37, 37, 37, 37));
}

TEST_F(Localization, AnUnknownDeviceLanguageStartsInEnglish) {
    StartPhone(R"({"locale": "sw_KE"})");
    EXPECT_EQ(GlobalState::Instance().LocaleLanguage(), LocalLanguage::English);
}

TEST_F(Localization, WhatATableLacksComesFromEnglish) {
    struct DamagedTables final : FileSystem {
        std::string Read(const Path& file) override {
            // This table has an empty text for one key and lacks all the others.
            if (file.stem() == "language_fr") return "key\ttext\nGeneralTextPlay\t\n";
            // The last row has no tab and so no text, which makes the table malformed after a good
            // row.
            if (file.stem() == "language_de") return "key\ttext\nGeneralTextPlay\tSpielen\nbroken";
            return FileSystem::Read(file);
        }
    };
    test::RunFrames();
    // Replaces the file system before any language is set, so that the damaged tables are the ones
    // read.
    Files::Use(std::make_shared<DamagedTables>());

    Speak(LocalLanguage::French);
    EXPECT_EQ(Runtime().FindProperty("GeneralTextSkip"), "Skip");
    EXPECT_EQ(Runtime().FindProperty("GeneralTextPlay"), std::nullopt) << "an empty text is no gap";
    Speak(LocalLanguage::German);
    // One malformed row discards the whole table, so even the good row before it gives way to
    // English.
    EXPECT_EQ(Runtime().FindProperty("GeneralTextPlay"), "Play");
}

TEST_F(Localization, KeysMatchExactlyUnlessConverted) {
    Speak(LocalLanguage::English);
    EXPECT_EQ(Runtime().FindProperty("generaltextlevel"), std::nullopt);
    EXPECT_EQ(Runtime().FindProperty("General_Text_Level"), std::nullopt);
    // With conversion on, spaces, tabs and underscores drop out and each word gets a capital,
    // which makes this GeneralTextLevel.
    EXPECT_EQ(Runtime().FindProperty("_general text__Level\t", true), "Level");
    EXPECT_EQ(Runtime().GetFormatLocale("General_Text_Level", true, {}), "Level");
    // Arguments for a text that takes none give an empty result, not the plain text.
    EXPECT_EQ(Runtime().GetFormatLocale("GeneralTextLevel", {"3"}), "");
    // Here the key names a function, and the argument is the key it looks up.
    EXPECT_EQ(Runtime().GetFormatLocale("GetProperty", {"GeneralTextLevel"}), "Level");
}

TEST_F(Localization, ExtraSourcesAreAskedInOrderForWhatIsMissing) {
    // Sources stay for the process; these answer only while this test holds their texts, so that later tests of
    // the same process find only the tables.
    struct Source final : IExtraLocaleSource {
        explicit Source(std::weak_ptr<const std::string> answer) : text(std::move(answer)) {}
        std::string Answer() const {
            // Locking keeps the string alive while it is copied. Once the test has let go of it,
            // the source answers with nothing.
            const std::shared_ptr<const std::string> held = text.lock();
            return held ? *held : "";
        }
        std::string GetLocaleText(std::string_view) const override { return Answer(); }
        std::string GetLocaleTextFormat(std::string_view, const Arguments& args) const override {
            // The first argument is read only when there is an answer, so a source gone silent
            // never touches a list that may be empty.
            return Answer().empty() ? "" : Answer() + args[0];
        }
        SpriteRef GetLocaleSprite(std::string_view) const override { return nullptr; }
        std::weak_ptr<const std::string> text;
    };
    Speak(LocalLanguage::English);
    // Sole lasting owner of the answers: when it goes out of scope, the three sources fall silent.
    std::vector<std::shared_ptr<const std::string>> texts;
    for (const char* text : {"", "second", "third"}) {
        texts.push_back(std::make_shared<const std::string>(text));
        GlobalState::Instance().AddExtraLocaleSource(std::make_unique<Source>(texts.back()));
    }

    EXPECT_EQ(Runtime().FindProperty("GeneralTextLevel"), "Level");
    // The first source answers with an empty string, which counts as no answer, so the second is
    // asked; the third is never needed.
    EXPECT_EQ(Runtime().FindProperty("Other"), "second");
    // The sources would answer any key, so an empty one must be turned down before they are asked.
    EXPECT_EQ(Runtime().FindProperty(""), std::nullopt);
    // The table can't use the argument, so the request passes on to the sources, although the key
    // exists.
    EXPECT_EQ(Runtime().GetFormatLocale("GeneralTextLevel", {"!"}), "second!");
}

TEST(TextAccessor, ConvertsArgumentsForItsParameters) {
    using enum TextAccessor::Parameter;
    std::vector<TextAccessor::Value> given;
    const TextAccessor accessor{{Integer, Real, Bool, Character}, [&](const auto& values) {
                                    given = values;
                                    return "called";
                                }};

    EXPECT_EQ(accessor.Invoke({"-3", "1.5", "TRUE", "é"}), "called");
    // The arguments arrive typed: "TRUE" is read whatever its case, and "é" counts as one
    // character although it takes two bytes.
    EXPECT_EQ(given, (decltype(given){int64_t{-3}, 1.5, true, U'é'}));
    // In turn: a word for the integer, a real number without a point, an empty truth value, two
    // characters for one, and too few arguments. None of these may reach the function.
    const Arguments unfit[] = {
        {"x", "1.5", "no", "c"}, {"3", "1", "no", "c"}, {"3", "1.5", "", "c"}, {"3", "1.5", "no", "cc"}, {"3"}};
    for (const Arguments& args : unfit) EXPECT_EQ(accessor.Invoke(args), std::nullopt) << Join(args, " ");
    // Text that begins like a number is not passed over as unfit; reading it to the end throws.
    EXPECT_THROW(accessor.Invoke({"3x", "1.5", "no", "c"}), std::invalid_argument);
}

TEST_F(Localization, TextsFollowTheLanguageUntilTeardown) {
    Speak(LocalLanguage::English);
    int initialized = 0;
    GlobalState::Instance().SetLocaleComponentInitializer([&](ILocaleComponent&) { ++initialized; });
    SceneObject& page = SceneObject::Create("Page");
    LocaleText& title = page.AddChild("Title").Add<LocaleText>("GeneralTextLevel");
    Label& plain = page.AddChild("Plain").Add<Label>("authored");
    auto& binder = plain.Object().Add<LocaleRichTextBinder>();
    page.Add<LocaleRichTextBinder>("GeneralTextPlay");  // Has no label.
    EXPECT_EQ(title.Text(), "Level");

    page.SetActive(false);
    Speak(LocalLanguage::French);
    // The page is inactive, yet its title follows the language, so it is right as soon as the page
    // shows again.
    EXPECT_EQ(title.Text(), "Niveau");
    // A binder without a key leaves the label's own text alone when the language changes.
    EXPECT_EQ(plain.Text(), "authored");
    binder.BindKey("GeneralTextPlay", {"unwanted"});
    // The text takes no arguments, so binding one blanks the label; clearing the arguments below
    // brings the text back.
    EXPECT_EQ(plain.Text(), "");
    binder.BindArguments({});
    EXPECT_EQ(plain.Text(), "Jouer");
    title.BindKey("NoSuchKey");
    // An unknown key empties the label, so no text of the former key stays behind.
    EXPECT_EQ(title.Text(), "");

    page.DestroyNow();
    // Announced after the page is destroyed, so its components must no longer be listening.
    Speak(LocalLanguage::German);
    EXPECT_EQ(initialized, 6);
    // The initializer counts into this test's frame, which the next test's components must not reach.
    GlobalState::Instance().SetLocaleComponentInitializer({});
}

TEST_F(Localization, APictureKeyFailsAndLeavesItsComponentUnbound) {
    test::ExpectBoundaryExceptions(2);
    SceneObject::Create("Image").Add<LocaleImage>("Flag");
    SceneObject& object = SceneObject::Create("Sprite");
    object.Add<SpriteRenderer>();
    object.Add<LocaleSpriteRenderBinder>("Flag");
    // A component whose key failed must not stay subscribed, or each later change of language
    // would fail again.
    EXPECT_FALSE(GlobalState::Instance().OnLocalLanguageChangedEvent.HasListeners());

    SceneObject::Create("NoRenderer").Add<LocaleSpriteRenderBinder>("Flag");
    auto& unbound = SceneObject::Create("Unbound").Add<LocaleRawImage>();
    // A component without a key has to sit through a change of language without an exception.
    Speak(LocalLanguage::French);
    // Called directly, the binding throws to its caller and names the key, rather than ending at
    // the boundary as it does during Add.
    EXPECT_THAT([&] { unbound.BindKey("Flag"); },
                testing::ThrowsMessage<std::runtime_error>("Can't find picture for key Flag"));
}

}  // namespace
}  // namespace vialto::localization
