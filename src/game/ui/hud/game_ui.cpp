#include "game/ui/hud/game_ui.hpp"

#include <string>

#include "base/immortal.hpp"
#include "engine/animator/animator.hpp"
#include "engine/render/screen.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/ui/tools/screen_parts.hpp"
#include "localization/global_state.hpp"
#include "localization/locale_components.hpp"

namespace vialto::game {
namespace {

using localization::GlobalState;
using localization::LocaleText;

constexpr float kBarHeight = 260;
constexpr float kOuterX = theme::kMargin + theme::kIconButtonSize / 2;
constexpr float kInnerX = kOuterX + theme::kIconButtonSize + 24;

/// Outlined, to be read on any theme.
constexpr TextStyle kTitleStyle{.size = 58,
                                .minScale = 0.5f,
                                .bold = true,
                                .lineHeight = 1.15f,
                                .effects = {.outline = 0.05f,
                                            .outlineColor = theme::kNight.WithAlpha(0.6f),
                                            .shadow = 0.05f,
                                            .shadowColor = theme::kNight.WithAlpha(0.4f)}};

struct PropLocations {
    Handle<SceneObject> undo;
    Handle<SceneObject> tube;
};

PropLocations& Locations() {
    static Immortal<PropLocations> locations;
    return *locations;
}

Ui<Image> AdMark(kit::PushButton& button) {
    return kit::AdBadge(button.Face()).At(Anchor::kBottomRight, -12, 2).Hidden();
}

}  // namespace

Handle<SceneObject> GameUI::UndoLocation() {
    return Locations().undo;
}

Handle<SceneObject> GameUI::TubeLocation() {
    return Locations().tube;
}

void GameUI::OnCreate() {
    Box().Stretch();
    const auto bar = kit::Group(kit::Safe(Object()), "Bar").Strip(Anchor::kTop, kBarHeight);
    BuildTitle(bar);
    BuildButtons(bar);
    _basicGroup = bar.Hidden();
    _animator =
        bar.Object().Add<Animator>().AddState("Enter", AnimationClip(400ms)
                                                           .Track(HeightOf(bar), {{0s, 120}, {400ms, 0, Ease::OutBack}})
                                                           .Track(AlphaOf(bar), {{0s, 0}, {200ms, 1}}));
}

void GameUI::BuildTitle(SceneObject& bar) {
    const auto title = kit::Row(bar, {.spacing = 18});
    _levelContent = kit::Text<LocaleText>(title, "GeneralTextLevel", kTitleStyle);
    _levelContent->SetAutoSize(Label::AutoSize::Width, 256);
    _levelIndex = kit::Text(title, "", kTitleStyle);
    _levelIndex->SetAutoSize(Label::AutoSize::Width, 136);

    // A title, so one line that shrinks rather than wraps. It takes the room between the inner buttons.
    TextStyle special = kTitleStyle;
    special.color = theme::kGold;
    constexpr float kSpecialWidth = kDesignSize.x - 2 * (kInnerX + theme::kIconButtonSize / 2 + 24);
    _specialLevelContent =
        kit::Text<LocaleText>(title, "GeneralTextSpecialLevel", special).Size(kSpecialWidth, 124).Hidden();
}

void GameUI::BuildButtons(SceneObject& bar) {
    _settingButton = kit::IconButton(bar, "settings", "menu").At(Anchor::kLeft, kOuterX);
    _backButton = kit::IconButton(bar, "back", "back").At(Anchor::kLeft, kOuterX).Hidden();
    _restartButton = kit::IconButton(bar, "restart", "restart").At(Anchor::kLeft, kInnerX);

    _addBottleButton = kit::IconButton(bar, "add_tube", "add_tube").At(Anchor::kRight, -kOuterX);
    _bottleNum = kit::Badge(_addBottleButton->Face());
    _addAdIcon = AdMark(*_addBottleButton);

    _revokeButton = kit::IconButton(bar, "undo", "undo").At(Anchor::kRight, -kInnerX);
    _revokeNum = kit::Badge(_revokeButton->Face());
    _revokeAdIcon = AdMark(*_revokeButton);
}

void GameUI::OnBegin() {
    const auto bind = [this](Button& button, auto click) {
        button.Clicked.Subscribe(*this, [click] { (GameController::Instance()->*click)(); });
    };
    bind(*_settingButton, &GameController::ClickSetting);
    bind(*_backButton, &GameController::ClickSpecialBack);
    bind(*_restartButton, &GameController::ClickRestart);
    bind(*_revokeButton, &GameController::ClickRevoke);
    bind(*_addBottleButton, &GameController::ClickAddBottle);

    GlobalState::Instance().OnLocalLanguageChangedEvent.Subscribe(*this, [this](auto) { OnLanguageChanged(); });
    OnLanguageChanged();
}

void GameUI::Restart() {
    _animator->Rebind();
}

void GameUI::VisibleGroup(bool visible) {
    _basicGroup->SetActive(visible);
    if (visible) Locations() = {_revokeButton->Object(), _addBottleButton->Object()};
}

void GameUI::VisibleButtons(bool visible) {
    _buttonsVisible = visible;
    for (const auto& button : {_restartButton, _revokeButton, _addBottleButton}) button->Object().SetActive(visible);
    ShowSettingButton();
}

void GameUI::ChangeTopLevel(LevelMode levelMode, int levelIndex) {
    const bool special = levelMode == LevelMode::Special;
    _levelIndex->SetText(std::to_string(levelIndex));
    _specialLevelContent->Object().SetActive(special);
    _levelContent->Object().SetActive(!special);
    _levelIndex->Object().SetActive(!special);
}

void GameUI::ChangeSetting(LevelMode levelMode) {
    _backButton->Object().SetActive(levelMode == LevelMode::Special);
    ShowSettingButton();
}

void GameUI::ShowSettingButton() {
    _settingButton->Object().SetActive(_buttonsVisible && !_backButton->Object().IsActive());
}

void GameUI::ChangeRevokeButtonState(int count) {
    _revokeAdIcon->SetActive(count == 0);
    _revokeNum->SetText(std::to_string(count));
}

void GameUI::ChangeTubeButtonState(int count, int limit) {
    _bottleNum->SetText(std::to_string(count));
    _bottleNum->Object().SetActive(count != 0);
    _addAdIcon->SetActive(count == 0 && limit != 0);
    _addBottleButton->SetInteractable(limit != 0);
    _addBottleButton->SetGray(limit == 0);
}

void GameUI::OnLanguageChanged() {
    _levelContent->SetBold(GlobalState::Instance().LocaleLanguage() != localization::LocalLanguage::ChineseTraditional);
}

}  // namespace vialto::game
