#include "game/ui/home/home_controller.hpp"

#include <fmt/format.h>

#include "engine/animator/animator.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/settings/setting_dialog.hpp"
#include "game/ui/shop/shop_panel_new.hpp"
#include "game/ui/tools/screen_parts.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {
namespace {

constexpr float kLogoY = 520;
constexpr float kTubesY = 20;
constexpr Vec2 kCorner{theme::kMargin + theme::kIconButtonSize / 2, -130};

}  // namespace

void HomeController::OnCreate() {
    CreateShown();
    AdManager::InHome = true;

    const auto sky = AddUi<Image>(Object(), "Sky", kit::Art("Ui_Game_Bg_1")).Fill();
    sky->SetFit(Image::Fit::Cover);
    sky->MarkOpaque();
    kit::Picture(Object(), "glow", Color::Rgb(0x6A84FF, 0.3f)).Size(1200).At(0, kTubesY);
    Effect(Object(), "twinkle").At(0, 250)->Play();

    const auto logo = kit::Picture(Object(), "logo").At(0, kLogoY);
    const auto tubes = kit::Picture(Object(), "home_tubes").At(0, kTubesY);
    const auto play = kit::PrimaryButton(Object(), "play", "").Size(620, 190).At(0, -500);
    _levelText = play.OnClick([this] { OnPlayClick(); })->Caption();

    const auto safe = kit::Safe(Object());
    kit::IconButton(safe, "settings", "menu").At(Anchor::kTopLeft, kCorner.x, kCorner.y).OnClick([this] {
        OnSettingClick();
    });
    kit::IconButton(safe, "shop", "shop").At(Anchor::kTopRight, -kCorner.x, kCorner.y).OnClick([this] {
        OnShopClick();
    });
    Animate(logo, tubes, play);
}

void HomeController::Animate(SceneObject& logo, SceneObject& tubes, SceneObject& play) {
    Object()
        .Add<Animator>()
        .AddState("Enter", AnimationClip(1s)
                               .Track(HeightOf(logo), {{100ms, kLogoY + 160}, {700ms, kLogoY, Ease::OutBack}})
                               .Track(ScaleOf(tubes), {{150ms, 0.8f}, {750ms, 1, Ease::OutBack}})
                               .At(200ms, EnterAudio))
        .AddState("Idle", AnimationClip(6s)
                              .Track(HeightOf(logo), {{0s, kLogoY}, {3s, kLogoY + 18}, {6s, kLogoY}})
                              .Track(ScaleOf(play), {{3s, 1}, {3250ms, 1.06f}, {3500ms, 1}, {3750ms, 1.04f}, {4s, 1}})
                              .At(3s, LoopAudio)
                              .Loop())
        .AddExitTransition("Enter", "Idle");
}

void HomeController::OnBegin() {
    LifeCircleManager::Instance().TransferOut();
    AnalysisManager::SendNormalEvent("home_page");
    AudioMask = 0;
    OnLanguageChanged();
    localization::GlobalState::Instance().OnLocalLanguageChangedEvent.Subscribe(*this,
                                                                                [this](auto) { OnLanguageChanged(); });
    AdManager::ShowBanner();
}

void HomeController::OnTeardown() {
    AdManager::InHome = false;
}

void HomeController::OnLanguageChanged() {
    _levelText->SetText(fmt::format("{} {}", LanguageSettings::GetLocalContent("General_Text_Level"),
                                    LevelSettings::MaxNormalLevel() + 1));
}

void HomeController::OnSettingClick() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().PushPanel(PanelType::Setting, true, [](BasePanel& panel) {
        ++AudioMask;
        panel.As<SettingDialog>().Init(true);
    });
}

void HomeController::OnShopClick() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().PushPanel(PanelType::SkinShop_New, false, [](BasePanel& panel) {
        ++AudioMask;
        panel.As<ShopPanelNew>().Init(true, 0, -1);
    });
}

void HomeController::OnPlayClick() {
    AudioManager::Instance().PlayButtonClick();
    AnalysisManager::SendNormalEvent("home_play_click");
    BeginLeaving();  // The cover closes over it, and then it is popped.
    LifeCircleManager::Instance().TransferIn(*this, [this] { ToGame(); });
}

void HomeController::ToGame() {
    UIManager::Instance().Pop(this);
    GameController::Instance()->InitializeGame();
}

void HomeController::EnterAudio() {
    if (AudioMask == 0) AudioManager::Instance().LoadAndPlayEffect("Home_start");
}

void HomeController::LoopAudio() {
    if (AudioMask == 0) AudioManager::Instance().LoadAndPlayEffect("Home_loop");
}

}  // namespace vialto::game
