/*
 * Goes through the settings and the rating prompt: links and mail, the language, and the ad
 * consent. An address either opens in another app, which shows in the journal and as a return to
 * the game, or is made to fail by a fault in the launch overlay, and then a toast and the
 * clipboard take its place. Choices that must last are checked after a relaunch, where "accept" is
 * no longer tapped because the consent was kept.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <filesystem>

#include "support/journal_reader.hpp"
#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using testing::StartsWith;

using Settings = LevelTest;

TEST_F(Settings, LinksLeaveTheAppAndTheChosenLanguageOutlastsARelaunch) {
    WriteProfile(3);
    Launch();
    Tap("accept");
    Tap("settings");
    for (const char* way : {"link_03", "mail"}) {
        Tap(way);
        // Leaves time for the trip to the other app and back before the next tap; each return is
        // counted as an "app_open" below.
        Wait(5s);
    }
    EXPECT_THAT(FieldOf(Journal("addresses", "open"), "address"),
                ElementsAre(StartsWith("https://"), StartsWith("mailto:")));
    EXPECT_THAT(Events("app_open"), SizeIs(2));

    for (const char* button : {"settings", "language", "language_de", "confirm"}) Tap(button);
    Relaunch();
    Tap("settings");
    WaitUntil("German texts", [this] { return Shows("Einstellungen"); });
}

TEST_F(Settings, AnAddressThatNoAppOpensIsToldAndCopied) {
    WriteProfile(3);
    Launch(R"({"locale": "fr_FR", "faults": {"addresses.open": {"mode": "fail"}}})");
    Tap("accept");
    Tap("settings");
    // Counted before the taps, so that the last check sees only returns that the failed addresses
    // would have caused.
    const size_t returns = Events("app_open").size();
    // The toast says what was copied, and where it goes.
    Tap("link_03");
    // The text has a narrow no-break space before the colon, as French spacing asks; a plain space
    // would not match.
    WaitUntil("the toast", [this] { return Shows("Lien copié\u202f: collez-le dans votre navigateur"); });
    Tap("mail");
    WaitUntil("the toast", [this] { return Shows("Adresse e-mail copiée\u202f: collez-la dans votre messagerie"); });
    Wait(3s);
    // The mail address must be copied bare: the pattern allows neither the colon of "mailto:" nor
    // a "?" with a subject after it.
    EXPECT_THAT(FieldOf(Journal("clipboard", "set"), "text"),
                ElementsAre(StartsWith("https://"), testing::MatchesRegex("[^:?]+@[^?]+")));
    EXPECT_THAT(Events("app_open"), SizeIs(returns));
}

TEST_F(Settings, TheRatingPromptClosesAfterItsSubmitWhetherOrNotAnAppOpensTheAddress) {
    struct Case {
        const char* star;
        const char* overlay;
        const char* toast;
    };
    // A null toast stands for an address that opens. Five stars lead to a link, two or three to a
    // mail.
    const Case cases[] = {
        {"star_5", "{}", nullptr},
        {"star_2", "{}", nullptr},
        {"star_5", R"({"faults": {"addresses.open": {"mode": "fail"}}})", "Link copied: paste it into your browser"},
        {"star_3", R"({"faults": {"addresses.open": {"mode": "fail"}}})",
         "Mail address copied: paste it into your mail app"},
    };
    for (const auto& [star, overlay, toast] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", star, overlay));
        // Each case needs a prompt that has not been answered yet, so it starts from a new profile
        // at level 4.
        std::filesystem::remove_all(DataFolder());
        WriteProfile(4);
        Launch(overlay);
        ReachBoard();
        WinLevel();
        WaitForPanel("ScoreGuide", 60s);
        Tap(star);
        Tap("submit");
        if (toast) {
            WaitUntil("the toast", [&] { return Shows(toast); });
            // Exactly one copy, read from the journal of this case's launch.
            EXPECT_THAT(Journal("clipboard", "set"), SizeIs(1));
        }
        WaitUntil("the prompt to close", [this] { return !HasPanel("ScoreGuide"); });
        // And the game goes on, to the next level.
        ReachBoard();
        EXPECT_EQ(Seen()["level"], 5);
        Quit();
    }
}

TEST_F(Settings, InEuropeTheAdConsentCanBeChangedLater) {
    WriteProfile(3);
    Launch(R"({"consent": {"region": "eea"}})");
    Tap("accept");
    WaitForButton("manage");
    // The first "accept", above, answers the game's own question; this one answers the consent
    // form, known by its "manage" button. The rest reopens the form from the settings and changes
    // the choice.
    for (const char* button : {"accept", "settings", "privacy", "personalisation", "confirm"}) Tap(button);
    WaitForButton("privacy");
    EXPECT_THAT(Journal("consent", "privacy_options"), SizeIs(1));

    // The way back to the form must still be offered when no form was shown in this launch.
    Relaunch();
    Tap("settings");
    WaitForButton("privacy");
}

}  // namespace
}  // namespace vialto::test
