#pragma once

#include <string>

#include "base/task.hpp"
#include "engine/scene/component.hpp"

namespace vialto {
class CanvasGroup;
class Label;
class UiRect;
}  // namespace vialto

namespace vialto::game {

/// A short text that rises into the middle of the screen, stays a moment and leaves by itself. Taps pass through it.
class ToastPopup final : public Component {
public:
    /// Replaces a toast that is still showing.
    void ShowToast(const std::string& content);
    void HideToast();

private:
    void OnCreate() override;
    void StopMoving();
    Task<> RiseAndStay();

    Handle<UiRect> _container;
    Handle<CanvasGroup> _canvasGroup;
    Handle<Label> _toast;
    Task<> _showing;
};

}  // namespace vialto::game
