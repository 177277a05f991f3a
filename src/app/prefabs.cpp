/*
 * Registers a builder for each panel and item under the address that `LoadManager` forms from its
 * name. A panel's name comes from its `PanelType`, an item's is written out, and `DebugView` goes
 * in under its bare name. No panel is built here: `Assets` gets function pointers that fill an
 * object they are given.
 */
#include "app/prefabs.hpp"

#include "base/enum_names.hpp"
#include "engine/assets/assets.hpp"
#include "game/overlay/debug_view.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/panel_type.hpp"
#include "game/ui/banners/start_banner.hpp"
#include "game/ui/banners/victory_banner.hpp"
#include "game/ui/chest/chest_panel.hpp"
#include "game/ui/chest/chest_reward_bar.hpp"
#include "game/ui/home/home_controller.hpp"
#include "game/ui/hud/game_bottom.hpp"
#include "game/ui/prompts/privacy_dialog.hpp"
#include "game/ui/prompts/score_guide_dialog.hpp"
#include "game/ui/settings/language_dialog.hpp"
#include "game/ui/settings/setting_dialog.hpp"
#include "game/ui/shop/buy_prop_dialog.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"
#include "game/ui/shop/shop_panel.hpp"
#include "game/ui/shop/shop_panel_new.hpp"
#include "game/ui/shop/skin_reward_dialog.hpp"
#include "game/ui/special/special_entry_dialog.hpp"
#include "game/ui/special/special_quit_dialog.hpp"
#include "game/ui/victory/victory_dialog.hpp"

namespace vialto::app {
namespace {

using namespace game;

/// For a component that builds its own object.
template <class T>
void Build(SceneObject& object) {
    // `Add` gets no arguments, so a component registered this way must be constructible without
    // them.
    object.Add<T>();
}

// The enumerator's name becomes part of the address, so renaming a `PanelType` value moves its
// prefab. Whatever spells that address out must change with it.
template <class T>
void Panel(PanelType type) {
    Assets::RegisterPrefab(LoadManager::Address(LoadAddress::Panel, EnumName(type)), Build<T>);
}

// A plain function pointer can't carry captures, so a builder has only the object it is given and
// global state to work with.
void Item(const std::string& name, void (*build)(SceneObject&)) {
    Assets::RegisterPrefab(LoadManager::Address(LoadAddress::Item, name), build);
}

}  // namespace

void RegisterPrefabs() {
    Panel<SettingDialog>(PanelType::Setting);
    Panel<PrivacyDialog>(PanelType::Privacy);
    Panel<VictoryDialog>(PanelType::Victory);
    Panel<SpecialEntryDialog>(PanelType::SpecialEntry);
    Panel<SpecialQuitDialog>(PanelType::SpecialQuit);
    Panel<ScoreGuideDialog>(PanelType::ScoreGuide);
    // The two shop panels have separate types, and so separate addresses; neither replaces the
    // other.
    Panel<ShopPanel>(PanelType::SkinShop);
    Panel<ShopPanelNew>(PanelType::SkinShop_New);
    Panel<SkinRewardDialog>(PanelType::SkinReward);
    Panel<GetCoinDialog>(PanelType::GetCoin);
    Panel<LanguageDialog>(PanelType::Language);
    Panel<HomeController>(PanelType::Home);
    Panel<StartBanner>(PanelType::StartBanner);
    Panel<VictoryBanner>(PanelType::VictoryBanner);
    Panel<BuyPropDialog>(PanelType::BuyProp);
    Panel<ChestPanel>(PanelType::Chest);

    // This item comes from a static function of `GameBottom` instead of a component of its own, so
    // `Build` isn't used.
    Item("UI_Hand_Fx", GameBottom::BuildHand);
    Item("ChestReward", Build<ChestRewardBar>);
    Assets::RegisterPrefab("DebugView", Build<DebugView>);
}

}  // namespace vialto::app
