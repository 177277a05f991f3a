#pragma once

#include <vector>

#include "game/puzzle/board/grid_item.hpp"

namespace vialto::game {

class BottleRenderer;
struct BoardContext;

/// A tube's size and place, and the slots of its balls. Its origin is the middle of its bottom.
class BottleTransformation final : public GridItem {
public:
    /// Both outlive it.
    BottleTransformation(const BottleRenderer& renderer, const BoardContext& context)
        : _renderer(renderer), _context(context) {}

    float Width() const override;
    float Height() const override;
    float RawWidth() const override;
    float RawHeight() const override;
    bool PosInRange(Vec2 pos) const override { return Covers(BottomPos(), pos); }

    Vec2 BottomPos() const { return Pos(); }
    /// Where the tutorial's hand points.
    Vec2 GuidePos() const { return {Pos().x, 0}; }

    /// Makes sure of `size` slots, and one more above them to hover at.
    void ResetTransfer(int size);
    SceneObject& BallLocation(int index) const { return *_ballLocations.at(index); }

private:
    const BottleRenderer& _renderer;
    const BoardContext& _context;
    std::vector<Handle<SceneObject>> _ballLocations;
};

}  // namespace vialto::game
