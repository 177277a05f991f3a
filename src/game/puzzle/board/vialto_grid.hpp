#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/levels/level.hpp"
#include "game/puzzle/board/board_tuning.hpp"

namespace vialto {
class Camera;
}

namespace vialto::game {

class GridItem;

/// Lays the tubes out in centred rows, at a scale that lets them fit the playground.
class VialtoGrid final : public Component {
public:
    explicit VialtoGrid(GridTuning tuning) : _tuning(std::move(tuning)) {}

    /// The scale of the last layout.
    static float CurrentScale() { return _currentScale; }

    /// Fits `mainCamera` to the screen, now and whenever that changes.
    void Initialize(Camera& mainCamera);
    void ScreenAdapt();

    /// Items are taken in at the grid's centre, to wait for a `Relocation`.
    void FillItems(const std::vector<GridItem*>& items);
    void AddItem(GridItem& item);
    int ItemCount() const { return static_cast<int>(_gridItems.size()); }

    /// Places the items of a level whose tubes are `levelHeight` balls high. Throws `std::out_of_range` if a table has
    /// no entry for it.
    void Relocation(LevelMode mode, int levelHeight);

    /// The centres of `count` segments spread between the ends of an axis with equal gaps, also at the ends if
    /// `haveEdge`.
    static std::vector<float> LocateSegment(float axisStart, float axisEnd, float lineLength, int count, bool haveEdge);

private:
    struct Plan {
        int rowMax;
        float scale;
        Vec2 area;
    };

    Plan ClassicPlan() const;
    Plan SpecialPlan(int levelHeight) const;
    /// From the top down.
    std::vector<float> RowCenters(const Plan& plan, float itemHeight) const;

    static inline float _currentScale = 1;

    GridTuning _tuning;
    Handle<Camera> _playgroundCamera;
    std::vector<Handle<GridItem>> _gridItems;
};

}  // namespace vialto::game
