#pragma once

#include <string>

#include "base/task.hpp"
#include "engine/ui/label.hpp"
#include "game/puzzle/play_screens.hpp"

namespace vialto::game {

/// The tutorial's text below the board, and its pointing hand. Add it to a child of a canvas.
class GameBottom final : public UiComponent, public IGameBottom {
public:
    /// The prefab "Item/UI_Hand_Fx": a hand that taps where its object is.
    static void BuildHand(SceneObject& object);

    /// Loads the hand, hidden. Without one, showing and hiding it do nothing.
    Task<> SetGuideHand() override;
    /// `worldPos` is a point of the board.
    void ShowGuideHand(Vec2 worldPos) override;
    void HideGuideHand(bool release) override;

    void ShowBottomText(const std::string& content) override;
    void HideBottomText() override;

protected:
    void OnCreate() override;

private:
    void OnFrame() override { PlaceHand(); }
    void PlaceHand();

    Handle<SceneObject> _plate;
    Handle<Label> _bottomText;
    Handle<SceneObject> _guideHand;
    Vec2 _handTarget{0, 0};
};

}  // namespace vialto::game
