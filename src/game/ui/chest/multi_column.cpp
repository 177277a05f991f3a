#include "game/ui/chest/multi_column.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/kit/kit.hpp"

namespace vialto::game {
namespace {

constexpr float kPointY = -64;
constexpr Seconds kSweepTime = 1200ms;

}  // namespace

void MultiColumn::OnCreate() {
    for (const MultiRange& range : _ranges) {
        const auto tile =
            kit::Tile(Object()).Size(range.end - range.start - 8, 84).At((range.start + range.end) / 2, 0);
        kit::Text(tile, fmt::format("x{}", range.multi), theme::kCaption).Fill();
    }
    _point = kit::Icon(Object(), "play", theme::kGold).Size(64).At(0, kPointY);
    _point->Object().SetLocalRotation(90);
}

void MultiColumn::Sweep() {
    Halt();
    _pointAnim =
        Tween::Value(*this, _ranges.front().start, _ranges.back().end, kSweepTime, [this](float x) { PointAt(x); })
            .Ease(Ease::Linear)
            .Loop(Tween::kForever, LoopType::Yoyo);
}

void MultiColumn::PointAt(float x) {
    _point->SetAnchoredPosition({x, kPointY});
    const auto under = std::ranges::find_if(_ranges, [x](const MultiRange& range) { return x <= range.end; });
    if (under != _ranges.end() && std::exchange(_currentMulti, under->multi) != under->multi) {
        OnMultiChanged.Raise(_currentMulti);
    }
}

}  // namespace vialto::game
