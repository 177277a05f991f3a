#pragma once

#include "engine/ui/kit/controls.hpp"
#include "game/puzzle/play_screens.hpp"

namespace vialto {
class Animator;
}

namespace vialto::game {

/// The bar above the board: the level's title, with settings and restart on its left and the props on its right. It
/// decides nothing: the puzzle tells it what to show, and its buttons call the puzzle. Add it to a child of a canvas.
class GameUI final : public UiComponent, public IGameUI {
public:
    /// Where flying props land. Empty until the bar is first shown.
    static Handle<SceneObject> UndoLocation();
    static Handle<SceneObject> TubeLocation();

    /// Slides the bar in anew.
    void Restart() override;
    void VisibleGroup(bool visible) override;
    /// All but the back button.
    void VisibleButtons(bool visible) override;

    void ChangeTopLevel(LevelMode levelMode, int levelIndex) override;
    /// A special level has a back button in place of the settings.
    void ChangeSetting(LevelMode levelMode) override;
    void ChangeRevokeButtonState(int count) override;
    /// `count` props are owned, and this level allows `limit` more tubes.
    void ChangeTubeButtonState(int count, int limit) override;

protected:
    void OnCreate() override;
    void OnBegin() override;

private:
    void BuildTitle(SceneObject& bar);
    void BuildButtons(SceneObject& bar);
    void ShowSettingButton();
    void OnLanguageChanged();

    bool _buttonsVisible = true;
    Handle<SceneObject> _basicGroup;
    Handle<Animator> _animator;

    Handle<Label> _levelContent;
    Handle<Label> _levelIndex;
    Handle<Label> _specialLevelContent;

    Handle<kit::PushButton> _settingButton;
    Handle<kit::PushButton> _backButton;
    Handle<kit::PushButton> _restartButton;
    Handle<kit::PushButton> _revokeButton;
    Handle<Label> _revokeNum;
    Handle<SceneObject> _revokeAdIcon;
    Handle<kit::PushButton> _addBottleButton;
    Handle<Label> _bottleNum;
    Handle<SceneObject> _addAdIcon;
};

}  // namespace vialto::game
