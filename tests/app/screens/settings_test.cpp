/*
 * Works the settings dialog from the home screen and from a level, along with what it leads to:
 * the shop, the policy pages and the language list. The tests press buttons by name and then
 * compare the stored settings, the events sent, the panel stack and the home screen's audio mask.
 * The mask is 1 while a dialog covers the home screen and has to be 0 again once the player is
 * back or in a level.
 */
#include <gmock/gmock.h>

#include "base/enum_names.hpp"
#include "base/text.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/game_archive.hpp"
#include "game/shell/rich_text_help.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/home/home_controller.hpp"
#include "game/ui/settings/setting_dialog.hpp"
#include "localization/local_language.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using namespace game;
using enum PanelType;
using testing::ElementsAre;
using testing::IsEmpty;

using localization::LocalLanguage;

using SettingsScreen = ScreenTest;

TEST_F(SettingsScreen, SwitchesAreStoredAndReportedFromWhereTheyWereOpened) {
    ShowHome(3);
    Press("settings");
    Press("sound");
    // Opened from the home screen, the dialog offers no way home; opened from a level, it does, as
    // used further down.
    EXPECT_FALSE(CanPress("home"));
    EXPECT_FALSE(CanPress("privacy")) << "No consent form needs it.";
    EXPECT_EQ(HomeController::AudioMask, 1);
    Press("close");
    Press("play");
    ASSERT_TRUE(BoardGetsReady());
    EXPECT_EQ(HomeController::AudioMask, 0);

    Press("settings");
    Press("vibration");
    Press("sound");
    // Sound was pressed once at home and once in the level, so it is on again; vibration was
    // pressed once and is off.
    EXPECT_TRUE(GameArchive::Instance().SettingConfig().SoundEnable());
    EXPECT_FALSE(GameArchive::Instance().SettingConfig().VibrateEnable());
    EXPECT_THAT(Sent("settings_pv"), ElementsAre("from='home'", "from='game'"));
    EXPECT_THAT(Sent("settings_sound"), ElementsAre("result='off' from='home'", "result='on' from='game'"));
    EXPECT_THAT(Sent("settings_vibration"), ElementsAre("result='off' from='game'"));

    Press("home");
    RunFor(2s);
    EXPECT_THAT(Panels(), ElementsAre(Home));
    EXPECT_EQ(HomeController::AudioMask, 0);
    // Playing again shows that leaving through the settings has left the level fit to be entered
    // anew.
    Press("play");
    EXPECT_TRUE(BoardGetsReady());
}

TEST_F(SettingsScreen, TheShopTakesItsPlaceAndLeavesTheHomeScreenPaused) {
    ShowHome(3);
    // The home screen is at the front of the stack and stays there while the dialogs above it
    // change, so the reference holds throughout.
    const BasePanel& home = *UIManager::Instance().AllPanelStack().front();
    Press("settings");
    RunFor(1s);
    Press("shop");
    RunFor(1s);
    EXPECT_THAT(Panels(), ElementsAre(Home, SkinShop_New));
    // The settings are gone by now, and their closing must not wake the home screen while the shop
    // still covers it.
    EXPECT_FALSE(home.Group().IsInteractable());
    EXPECT_EQ(HomeController::AudioMask, 1);
    EXPECT_THAT(Sent("collection_pv"), ElementsAre("from='home'"));

    // Two frames are enough for the home screen to take presses again.
    Press("close");
    RunFrames(2);
    EXPECT_TRUE(CanPress("play"));
    EXPECT_EQ(HomeController::AudioMask, 0);
}

TEST_F(SettingsScreen, APolicyHidesTheBannerUntilItIsClosed) {
    ShowHome(3);
    Press("settings");
    // The second round also shows that the settings dialog survived the closing of the first
    // policy.
    for (const char* link : {"link_01", "link_02"}) {
        Press(link);
        RunFor(1s);
        EXPECT_FALSE(Ads().bannerShown) << link;
        Press("close");
        RunFor(1s);
        EXPECT_TRUE(Ads().bannerShown) << link;
    }
    EXPECT_THAT(Panels(), ElementsAre(Home, Setting));
    EXPECT_THAT(Sent("terms_of_service_click"), ElementsAre("click_scene='settings'"));
    EXPECT_THAT(Sent("privacy_policy_click"), ElementsAre("click_scene='settings'"));
}

TEST_F(SettingsScreen, ALanguageTakesEffectOnlyWhenConfirmedAndOpenScreensFollow) {
    ShowHome(3);
    Press("settings");
    // Opens the language list, presses the given buttons in turn and lets the list close. It needs
    // the settings dialog to be open.
    const auto choose = [](std::initializer_list<const char*> buttons) {
        Press("language");
        RunFor(500ms);
        for (const char* button : buttons) Press(button);
        RunFor(500ms);
    };
    // Neither confirming without a pick nor picking without confirming changes the language or
    // sends an event.
    choose({"confirm"});
    choose({"language_de", "close"});
    EXPECT_TRUE(CanRead("Settings"));
    EXPECT_THAT(Sent("settings_language"), IsEmpty());

    // The last pick counts. Here it is the language already in use, which is still reported, from
    // 'en' to 'en'; in the next call German wins over Thai.
    choose({"language_de", "language_en", "confirm"});
    choose({"language_th", "language_de", "confirm"});
    EXPECT_THAT(Sent("settings_language"),
                ElementsAre("language_before='en' language_after='en'", "language_before='en' language_after='de'"));
    EXPECT_EQ(GameArchive::Instance().UserConfig().LocaleLanguage(), LocalLanguage::German);
    // The settings dialog was open all along, so its title has to change in place.
    EXPECT_TRUE(CanRead("Einstellungen"));
    // Looks for English words left over in any text on show.
    EXPECT_THAT(VisibleTexts(), testing::Each(testing::Not(testing::ContainsRegex("Privacy|Collection|Sounds by"))));
}

TEST_F(SettingsScreen, TheLinksKeepTheirAmpersandAndThePrivacyBarItsNeighboursSizeInEveryLanguage) {
    ShowHome(3);
    for (const LocalLanguage language : localization::LocaleConfig::Supports) {
        SCOPED_TRACE(EnumName(language));
        Finish(RichTextHelp::Instance().SetLocaleLanguageAsync(language));
        // The reference is used only up to the `Pop` at the end of the round.
        const BasePanel& panel = Open(Setting, [](BasePanel& opened) {
            opened.As<SettingDialog>().Init(false);
            opened.Object().Find("Card/privacy")->SetActive(true);
        });
        const auto caption = [&](const char* bar) { return panel.Object().Find(bar)->GetInChildren<Label>(); };
        const Label& privacy = *caption("Card/privacy");
        EXPECT_FALSE(privacy.Overflows());
        // Russian alone has a size of its own, 45; in the other languages the bar matches the
        // language bar beside it.
        EXPECT_EQ(privacy.Style().size,
                  language == LocalLanguage::Russian ? 45 : caption("Card/language")->Style().size);

        int links = 0;
        for (const Label* label : panel.Object().GetAllInChildren<Label>()) {
            // The tag of the second link tells the label with the policy links from the others.
            if (!Contains(label->Text(), "<link=\"02\">")) continue;
            ++links;
            EXPECT_FALSE(label->Overflows());
            // "&" joins the two names, and a line that starts with it reads as a stray mark.
            for (const std::string& line : label->Layout().LineTexts()) EXPECT_FALSE(line.starts_with("&")) << line;
        }
        // Exactly one such label must turn up; with none, the checks in the loop would never have
        // run.
        EXPECT_EQ(links, 1);
        UIManager::Instance().Pop();
        // Lets the dialog leave before the next language opens it again.
        RunFor(400ms);
    }
}

}  // namespace
}  // namespace vialto::test
