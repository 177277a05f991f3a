/*
 * Opens every kind of panel in every supported language and checks that no visible label overflows
 * its box or lacks a glyph. `AllPanels` lists the panels, each with the action that fills it and
 * the time it needs; the one parameterized test walks that list in the language it is given. It
 * then shows the toasts, which aren't panels, and checks those through a survey of the texts on
 * the screen.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "base/enum_names.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/ui_survey.hpp"
#include "game/data/language_settings.hpp"
#include "game/shell/rich_text_help.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/prompts/privacy_dialog.hpp"
#include "game/ui/settings/setting_dialog.hpp"
#include "game/ui/shop/buy_prop_dialog.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"
#include "game/ui/shop/shop_panel_base.hpp"
#include "game/ui/shop/skin_reward_dialog.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"

namespace vialto::test {
namespace {

using namespace game;
using localization::LocalLanguage;

// One panel to open. An empty `init` leaves the panel as it comes.
struct PanelCase {
    PanelType type;
    PanelAction init = {};
    /// By when it shows all its texts.
    Seconds settled = 500ms;
};

void InitSettings(BasePanel& panel) {
    panel.As<SettingDialog>().Init(false);
    // Otherwise shown only where the consent form needs it.
    panel.Object().Find("Card/privacy")->SetActive(true);
}

// Serves both shop panels, since `Init` belongs to their common base.
void InitShop(BasePanel& panel) {
    panel.As<ShopPanelBase>().Init(false, 0, -1);
}

// A new `PanelType` needs an entry here, or the count check in the test fails.
std::vector<PanelCase> AllPanels() {
    using enum PanelType;
    // Entries without a time get the default of 500 ms; those that take longer to show all their
    // texts name their own, such as 3 s for `Victory`.
    return {
        {Setting, InitSettings},
        {Privacy, [](BasePanel& panel) { panel.As<PrivacyDialog>().Init(nullptr, {}); }},
        {Victory, {}, 3s},
        {SpecialEntry},
        {SpecialQuit},
        {ScoreGuide},
        {SkinShop, InitShop},
        {SkinShop_New, InitShop},
        {SkinReward, [](BasePanel& panel) { panel.As<SkinRewardDialog>().Init(0, 4); }},
        {GetCoin, [](BasePanel& panel) { panel.As<GetCoinDialog>().Init(3, 0, "coin_add"); }},
        {Language},
        {Home, {}, 1500ms},
        {StartBanner},
        {VictoryBanner},
        {BuyProp, [](BasePanel& panel) { panel.As<BuyPropDialog>().Init(PropType::Revoke, 5, 300); }},
        {Chest, {}, 3s},
    };
}

/// With VIALTO_TEST_SHOTS set to a folder, leaves a picture there for a person to look at.
void KeepShot(const std::string& name) {
    if (const char* folder = std::getenv("VIALTO_TEST_SHOTS")) Renderer::Screenshot().SavePng(Path(folder) / name);
}

class EveryPanel : public ScreenTest, public testing::WithParamInterface<LocalLanguage> {};

TEST_P(EveryPanel, ShowsEveryTextWholeAndInsideItsBox) {
    EnterLevel(128, 12'345);
    // The change of language is asynchronous and has to be complete before the first panel takes
    // its texts.
    Finish(RichTextHelp::Instance().SetLocaleLanguageAsync(GetParam()));
    const std::vector<PanelCase> panels = AllPanels();
    // Compares with the number of enumerators that `PanelType` describes, so that a panel added
    // later can't be left out unnoticed.
    ASSERT_EQ(panels.size(), boost::mp11::mp_size<boost::describe::describe_enumerators<PanelType>>::value);

    for (const auto& [type, init, settled] : panels) {
        SCOPED_TRACE(EnumName(type));
        UIManager::Instance().PushPanel(type, false, init);
        RunFor(settled);
        // The panel has to be alone on the stack, because the loop below reads the one at the
        // back.
        ASSERT_THAT(Panels(), testing::ElementsAre(type));
        // The German round names its picture of the victory panel "German_Victory.png".
        KeepShot(EnumName(GetParam()) + "_" + EnumName(type) + ".png");

        int texts = 0;
        for (const Label* label : UIManager::Instance().AllPanelStack().back()->Object().GetAllInChildren<Label>()) {
            // Hidden and empty labels draw nothing, so they neither count nor fail.
            if (!label->IsActiveAndEnabled() || label->Text().empty()) continue;
            ++texts;
            EXPECT_FALSE(label->Overflows()) << label->Text();
            EXPECT_FALSE(label->HasMissingGlyph()) << label->Text();
        }
        // A panel whose labels were all skipped would otherwise pass without a check.
        EXPECT_GT(texts, 0);
        UIManager::Instance().Pop();
        // Lets the popped panel leave before the next one is expected to be alone.
        RunFor(400ms);
    }

    // The lock toasts, and those that say an address was copied.
    std::vector<std::string> toasts = {"Toast_Link_Copied", "Toast_Mail_Copied"};
    for (const SkinKind& kind : kSkinKinds) toasts.emplace_back(kind.lockToastKey);
    for (const std::string& key : toasts) {
        SCOPED_TRACE(key);
        const std::string toast = LanguageSettings::GetLocalContent(key);
        // An empty text would fit anywhere, so a missing translation is caught here.
        ASSERT_FALSE(toast.empty());
        UIManager::Instance().Toast(toast);
        RunFor(400ms);
        for (const auto& [text, overflows, hasMissingGlyph] : UiSurvey::Take().texts) {
            EXPECT_FALSE(overflows || hasMissingGlyph) << text;
        }
    }
}

// Names each instance after its language, so that a failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Languages, EveryPanel, testing::ValuesIn(localization::LocaleConfig::Supports),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace
}  // namespace vialto::test
