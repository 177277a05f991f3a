/*
 * Brings up the "Game" scene inside the test process and moves it to the state a test wants.
 * ShowHome does the whole start, EnterLevel builds on it, and Open and BoardGetsReady work on the
 * scene that is then running. Time passes only while frames are run, so each step that waits for
 * the game runs some. Rewarded ads go to ScriptedAds, which holds their outcome until the test
 * decides it.
 */
#include "app/content.hpp"
#include "app/shipped_settings.hpp"
#include "base/text.hpp"
#include "engine/scene/scenes.hpp"
#include "framework/consent/privacy_module.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/game_assets.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/shop_settings.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/loading/launch_record.hpp"
#include "game/shell/render_settings.hpp"
#include "game/shell/rich_text_help.hpp"
#include "game/shell/timer_controller.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/chest/chest_arriver.hpp"
#include "game/ui/shop/shop_item_arriver.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {

using namespace game;

void ScriptedAds::RewardWrapper(const std::string& scene, const std::string& /*levelStartConfig*/,
                                AdAction rewardAction, AdAction cancelAction, AdAction /*showStart*/,
                                AdAction /*showFailure*/) {
    // Neither action is called here: the ad stays open until the test calls Reward or Cancel. A
    // later request replaces both actions, while `scenes` keeps the whole history.
    scenes.push_back(scene);
    _reward = std::move(rewardAction);
    _cancel = std::move(cancelAction);
}

void ScreenTest::ShowHome(int number, int coins) {
    app::Injections::Inject();
    app::RegisterContent();
    Boot<nimbra::PrivacyModule>();

    UserConfig& user = GameArchive::Instance().UserConfig();
    // The levels before `number` count as done: for level 5 the player has reached 4. Progress,
    // content and ads are all set up before the scene loads, since the scene starts from them.
    user.SetMaxNormalLevel(number - 1);
    user.SetLastArrivedNormalLevel(number - 1);
    if (coins > 0) user.AddGold(coins);
    InitSkins();

    GameAssets assets = GameAssets::Load();
    LevelSettings::LoadLevelAssets(std::move(assets.levelAssets_B));
    RenderSettings::LoadSpriteAssets(&assets.renderAssets);
    ShopSettings::LoadShopAssets(&assets.shopAssets);
    LevelHandler::Instance().RegisterLevelArriver(std::make_shared<ShopItemArriver>());
    LevelHandler::Instance().RegisterLevelArriver(std::make_shared<ChestArriver>());
    TimerController::Instance().InitGoldTimer();
    AdManager::Initialize(_ads);

    Finish(RichTextHelp::Instance().SetLocaleLanguageAsync(user.LocaleLanguage()));
    Scenes::Load("Game");
    // ASSERT_TRUE returns from the function it stands in, which therefore has to return void.
    ASSERT_TRUE(RunUntil([] { return CanPress("play"); }));
    RunFor(1s);
}

void ScreenTest::EnterLevel(int number, int coins) {
    ShowHome(number, coins);
    Press("play");
    // "undo" shows that the level was entered, "later" that an offer came up instead; a test has
    // to allow for either.
    ASSERT_TRUE(RunUntil([] { return CanPress("undo") || CanPress("later"); }));
    RunFor(3s);
}

BasePanel& ScreenTest::Open(PanelType type, PanelAction begin) {
    Handle<BasePanel> opened;
    UIManager::Instance().PushPanel(type, false, std::move(begin), [&opened](BasePanel& panel) { opened = panel; });
    // The callback fills `opened` while these frames run, and the dereference below relies on
    // that.
    RunFor(600ms);
    return *opened;
}

std::vector<PanelType> ScreenTest::Panels() {
    std::vector<PanelType> types;
    for (const BasePanel* panel : UIManager::Instance().AllPanelStack()) types.push_back(panel->Type());
    return types;
}

bool ScreenTest::BoardGetsReady() {
    // Runs before the first check, so that the answer is not taken from the moment before the last
    // action has had its effect.
    RunFor(1s);
    return RunUntil([] { return Panels().empty() && GameController::Instance()->CanProp(); }, 8s);
}

std::vector<std::string> ScreenTest::Sent(std::string_view event) const {
    std::vector<std::string> sent;
    for (const Json& parameters : Analytics().Sent(event)) {
        std::vector<std::string> pairs;
        for (const auto& [key, value] : parameters.items()) {
            // The quotes tell a text from a number: level='3' is a text, level=3 a number.
            pairs.push_back(key + "=" + (value.is_string() ? "'" + value.get<std::string>() + "'" : value.dump()));
        }
        sent.push_back(Join(pairs, " "));
    }
    return sent;
}

}  // namespace vialto::test
