#pragma once

#include <vector>

#include "base/subscription.hpp"
#include "engine/ui/kit/controls.hpp"
#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// Asks for a rating. Five stars lead to the store page and fewer to a feedback mail; either way the prompt closes as
/// soon as the other app comes or goes, or, where no app opens the address, once it has been copied.
class ScoreGuideDialog final : public BasePanel {
public:
    /// From 1 to 5; 0 before the first star is touched.
    int Score() const { return _score; }

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnTeardown() override {
        _focus.Reset();
        _noApp.Reset();
    }

private:
    void BuildStars(SceneObject& card);
    void SetScore(int score);
    void ShowScore();
    void OnSubmitClick();
    void OnCloseClick();
    void OnReFocus();

    int _score = 0;
    Handle<Image> _faceImage;
    /// The lit stars, each over an unlit one.
    std::vector<Handle<SceneObject>> _stars;
    Handle<kit::PushButton> _submitButton;
    Subscription _focus;
    Subscription _noApp;
};

}  // namespace vialto::game
