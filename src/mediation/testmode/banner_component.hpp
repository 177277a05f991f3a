#pragma once

#include "engine/ui/ui_rect.hpp"
#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

/// The strip of a simulated banner. It gives its image a random colour, so that a new banner can be told from the last.
class BannerComponent final : public UiComponent {
public:
    void SetADSize(AdSize adSize);
    /// Call it after `SetADSize`. Throws `std::out_of_range` for an unknown position.
    void SetAdPosition(AdSize adSize, AdPosition adPosition);

private:
    void OnCreate() override;
};

}  // namespace vialto::admux
