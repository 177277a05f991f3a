// What the puzzle asks of the screens around the board. They build on the puzzle, so it knows them only this far.
#pragma once

#include <functional>
#include <string>

#include "base/geometry.hpp"
#include "base/task.hpp"
#include "game/levels/level.hpp"

namespace vialto::game {

/// The level's title and its buttons.
class IGameUI {
public:
    virtual ~IGameUI() = default;

    /// Plays its entrance again.
    virtual void Restart() = 0;
    virtual void VisibleGroup(bool visible) = 0;
    virtual void VisibleButtons(bool visible) = 0;
    virtual void ChangeTopLevel(LevelMode levelMode, int levelIndex) = 0;
    virtual void ChangeSetting(LevelMode levelMode) = 0;
    virtual void ChangeRevokeButtonState(int count) = 0;
    /// `limit` is how many more times the level allows it. At 0 the button must not answer.
    virtual void ChangeTubeButtonState(int count, int limit) = 0;
};

/// The tutorial's text and pointing hand.
class IGameBottom {
public:
    virtual ~IGameBottom() = default;

    /// Loads the hand.
    virtual Task<> SetGuideHand() = 0;
    virtual void ShowBottomText(const std::string& content) = 0;
    virtual void HideBottomText() = 0;
    virtual void ShowGuideHand(Vec2 worldPos) = 0;
    virtual void HideGuideHand(bool release) = 0;
};

class BasePanel;

struct PlayScreens {
    /// Both live as long as the scene.
    IGameUI& gameUI;
    IGameBottom& gameBottom;
    /// Sets up the settings dialog, as it opens over a level.
    std::function<void(BasePanel&)> initSettingDialog;
};

}  // namespace vialto::game
