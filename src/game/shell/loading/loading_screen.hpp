#pragma once

#include "engine/ui/ui_rect.hpp"

namespace vialto::kit {
class Bar;
}

namespace vialto::game {

/// The look of the first scene: the title, and a bar with its percentage. It covers a canvas.
class LoadingScreen final : public UiComponent {
public:
    /// The bar stays out of sight until loading starts.
    void ShowBar();

    /// From 0 to 1.
    float FillAmount() const;
    void SetFillAmount(float amount);

private:
    void OnCreate() override;

    Handle<UiRect> _title;
    Handle<kit::Bar> _bar;
};

}  // namespace vialto::game
