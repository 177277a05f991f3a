#include <gmock/gmock.h>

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
    const size_t returns = Events("app_open").size();
    Tap("link_03");
    WaitUntil("the toast", [this] { return Shows("Adresse copiée"); });
    Tap("mail");
    Wait(3s);
    EXPECT_THAT(FieldOf(Journal("clipboard", "set"), "text"),
                ElementsAre(StartsWith("https://"), testing::MatchesRegex("[^:?]+@[^?]+")));
    EXPECT_THAT(Events("app_open"), SizeIs(returns));
}

TEST_F(Settings, InEuropeTheAdConsentCanBeChangedLater) {
    WriteProfile(3);
    Launch(R"({"consent": {"region": "eea"}})");
    Tap("accept");
    WaitForButton("manage");
    for (const char* button : {"accept", "settings", "privacy", "personalisation", "confirm"}) Tap(button);
    WaitForButton("privacy");
    EXPECT_THAT(Journal("consent", "privacy_options"), SizeIs(1));

    Relaunch();
    Tap("settings");
    WaitForButton("privacy");
}

}  // namespace
}  // namespace vialto::test
