#pragma once

#include <utility>
#include <vector>

#include "base/event.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto::game {

/// A stretch of the column, from its middle, and the factor that it stands for.
struct MultiRange {
    float start;
    float end;
    int multi;
};

/// A strip of factors with a pointer that sweeps to and fro along it.
class MultiColumn final : public UiComponent {
public:
    /// `ranges` run from left to right without gaps.
    explicit MultiColumn(std::vector<MultiRange> ranges) : _ranges(std::move(ranges)) {}

    /// Starts from the left end.
    void Sweep();
    void Halt() { _pointAnim.Kill(); }
    int CurrentMulti() const { return _currentMulti; }

    Event<int> OnMultiChanged;

protected:
    void OnCreate() override;

private:
    void PointAt(float x);

    std::vector<MultiRange> _ranges;
    int _currentMulti = 1;
    Handle<UiRect> _point;
    Tween _pointAnim;
};

}  // namespace vialto::game
