/*
 * Plays the consent and rating prompts over the home screen and checks what they leave behind: the
 * recorded answer, the events sent, the addresses opened and the panels still on show. The fixture
 * shows the home screen before each test, so `Home` stays at the bottom of the expected panels.
 */
#include <gmock/gmock.h>

#include "engine/scene/frame_loop.hpp"
#include "framework/consent/privacy.hpp"
#include "framework/runtime/n.hpp"
#include "game/data/game_archive.hpp"
#include "game/ui/prompts/privacy_dialog.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class Prompts : public ScreenTest {
protected:
    void SetUp() override {
        // The base sets up first, since `ShowHome` needs the environment it prepares.
        ScreenTest::SetUp();
        ShowHome(5);
    }

    static UserConfig& User() { return GameArchive::Instance().UserConfig(); }

    // The addresses the app asked to open, in the journal's order. A call without one gives an
    // empty text, so it still counts.
    std::vector<std::string> Opened() const {
        std::vector<std::string> addresses;
        for (const Json& call : Journal({}, "open")) addresses.push_back(call.value("address", ""));
        return addresses;
    }
};

TEST_F(Prompts, ConsentIsRecordedOnlyByAcceptingAndItsLinksKeepItOpen) {
    auto* privacy = nimbra::N::Resolve<nimbra::IPrivacy>();
    int completed = 0;
    Open(PanelType::Privacy, [&](BasePanel& panel) { panel.As<PrivacyDialog>().Init(privacy, [&] { ++completed; }); });
    // Wherever this tap lands, it must neither accept nor close the prompt, whose links are
    // pressed next.
    Tap({540, 1300});
    for (const auto& [link, event] :
         {std::pair("link_01", "terms_of_service_click"), {"link_02", "privacy_policy_click"}}) {
        // Empty before the press, so the event found afterwards comes from this link.
        EXPECT_THAT(Sent(event), IsEmpty());
        Press(link);
        EXPECT_THAT(Sent(event), ElementsAre("click_scene='welcome'"));
        // Closes what the link opened; the prompt below it must still be there for the next round.
        Press("close");
    }
    EXPECT_FALSE(privacy->PrivacyIsProcessed());

    Press("accept");
    EXPECT_TRUE(privacy->PrivacyIsProcessed());
    EXPECT_TRUE(User().IsPassWelcome());
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(Sent("privacy_click"), SizeIs(1));
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Home));
}

TEST_F(Prompts, FiveStarsLeadToTheStoreAndNoneLeadNowhere) {
    Open(PanelType::ScoreGuide);
    // Submitting without a star is reported as `result=0`, but opens nothing and keeps the prompt
    // open for the second try.
    Press("submit");
    RunFor(1s);
    EXPECT_THAT(Opened(), IsEmpty());

    Press("star_5");
    Press("submit");
    RunFor(5s);
    EXPECT_THAT(Sent("rating_guide_pv"), SizeIs(1));
    EXPECT_THAT(Sent("rating_guide_click"), ElementsAre("result=0", "result=5"));
    EXPECT_THAT(Opened(), ElementsAre(HasSubstr("store")));
    EXPECT_TRUE(User().IsScoreGuide());
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Home));
}

TEST_F(Prompts, AChangeOfFocusClosesTheRatingPromptAndNoOtherPanel) {
    ChangeDevice(
        R"({"faults": {"addresses": {"mode": "silent"}}})");  // So that the test decides when the focus changes.
    const auto leaveAndReturn = [] {
        for (const bool paused : {true, false}) FrameLoop::SetPaused(paused);
        RunFrames();
    };
    Open(PanelType::ScoreGuide);
    Press("star_5");
    // The later star replaces the earlier one, so the answer leads to a mail and not to the store.
    Press("star_2");
    Press("submit");
    // No change of focus has come yet, so the prompt is still open and a second press opens a
    // second mail.
    Press("submit");
    EXPECT_THAT(Opened(), ElementsAre(HasSubstr("mailto:"), HasSubstr("mailto:")));
    EXPECT_FALSE(User().IsScoreGuide());
    // Lies over the rating prompt, so the change of focus has to remove the panel beneath and
    // spare the one on top.
    Open(PanelType::Language);
    leaveAndReturn();
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Home, PanelType::Language));

    Open(PanelType::ScoreGuide);
    Press("star_2");
    Press("submit");
    // Closed by hand this time. The change of focus that follows finds no rating prompt and must
    // not close the language list in its stead.
    Press("close");
    leaveAndReturn();
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Home, PanelType::Language));
}

}  // namespace
}  // namespace vialto::test
