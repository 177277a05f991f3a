/*
 * Arranges the board's tubes in centred rows and fits the camera to the screen. `Relocation` needs
 * the items from `FillItems` or `AddItem`; it picks a plan of row length, scale and area from the
 * tuning's tables, then turns it into row heights and places within each row. `LocateSegment` does
 * the spacing for both axes. Screen changes update the measures that the next `Relocation` reads.
 */
#include "game/puzzle/board/vialto_grid.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "game/data/log_utils.hpp"
#include "game/puzzle/board/grid_item.hpp"
#include "game/shell/screen_manager.hpp"

namespace vialto::game {
namespace {

constexpr float kSpecialHeight = 12;
/// A special board of more tubes than this, or at this scale or less, is drawn together.
constexpr int kRoomySpecialCount = 8;
constexpr float kSmallSpecialScale = 0.65f;

// Searches from the back, so the table must be sorted upwards by `from`. With entries at 0, 5 and
// 9, a value of 7 finds the one at 5; a value below the first entry throws.
template <class Limit>
const Limit& LastUpTo(const std::vector<Limit>& table, int Limit::* from, int value) {
    const auto found =
        std::find_if(table.rbegin(), table.rend(), [&](const Limit& limit) { return limit.*from <= value; });
    if (found == table.rend()) throw std::out_of_range(fmt::format("The board's layout has no entry for {}.", value));
    return *found;
}

}  // namespace

void VialtoGrid::Initialize(Camera& mainCamera) {
    _playgroundCamera = mainCamera;
    // Needs the camera that was stored just above.
    ScreenAdapt();
    Screen::Changed().Subscribe(*this, [this] { ScreenAdapt(); });
}

void VialtoGrid::ScreenAdapt() {
    // Without `reSize`, the width and height given in the tuning stand.
    if (_tuning.reSize) {
        _tuning.realWidth = ScreenManager::PlaygroundWidth();
        _tuning.realHeight = ScreenManager::PlaygroundHeight();
    }
    // On a screen wider than the design, showing just the design's width would push the board under the HUD.
    _playgroundCamera->SetOrthographicSize(std::max(ScreenManager::CameraSize(), kDesignSize.y / kPixelsPerUnit / 2));
}

void VialtoGrid::FillItems(const std::vector<GridItem*>& items) {
    _gridItems.clear();
    for (GridItem* item : items) AddItem(*item);
}

void VialtoGrid::AddItem(GridItem& item) {
    _gridItems.emplace_back(item);
    // Reparenting keeps the place in the world, so the move to the grid's origin has to follow it.
    item.SetParent(&Object());
    item.LocalMove({0, 0});
}

void VialtoGrid::Relocation(LevelMode mode, int levelHeight) {
    LogUtils::LayoutLog("开始布局重定位", "<create>");
    const Plan plan = mode == LevelMode::Special ? SpecialPlan(levelHeight) : ClassicPlan();
    _currentScale = plan.scale;
    LogUtils::LayoutLog(fmt::format("当前限制条件为：关卡高度{}，总瓶数{}，行最大瓶数{}，缩放比{}", levelHeight,
                                    ItemCount(), plan.rowMax, plan.scale));

    // The first item's raw size stands for all of them. An empty grid throws here at the latest.
    const GridItem& first = *_gridItems.at(0);
    const Vec2 size = Vec2(first.RawWidth(), first.RawHeight()) * plan.scale;
    LogUtils::LayoutLog(fmt::format("bottle width is {}, bottle height is {}", size.x, size.y));

    const float halfSpan = plan.area.x / 2 - _tuning.realHorPadding;
    int placed = 0;
    for (const float y : RowCenters(plan, size.y)) {
        // Each row takes up to `rowMax` of what is left, so 7 tubes at 4 a row make rows of 4 and
        // 3, and the shorter one is spread over the full width.
        for (const float x :
             LocateSegment(-halfSpan, halfSpan, size.x, std::min(plan.rowMax, ItemCount() - placed), true)) {
            GridItem& item = *_gridItems[placed++];
            // A tube's origin is its bottom.
            item.LocalMove({x, y - size.y / 2}, _tuning.animated, _tuning.duration);
            item.ScaleTo(Vec2(plan.scale));
        }
    }
}

VialtoGrid::Plan VialtoGrid::ClassicPlan() const {
    const GridLimit& limit = LastUpTo(_tuning.limits, &GridLimit::count, ItemCount());
    // The height shrinks with the scale, which keeps rows of smaller tubes closer: 10 units at
    // scale 0.8 leave 8.
    return {limit.rowMax, limit.scale, {_tuning.realWidth, _tuning.realHeight * limit.scale}};
}

VialtoGrid::Plan VialtoGrid::SpecialPlan(int levelHeight) const {
    const GridLimit& limit = LastUpTo(_tuning.specialLimits, &GridLimit::count, ItemCount());
    Plan plan{limit.rowMax, limit.scale, {_tuning.realWidth, kSpecialHeight}};
    if (!_tuning.reSize) return plan;
    if (ItemCount() > kRoomySpecialCount) {
        plan.area.x = ScreenManager::Special84Width();
        // The level's height can only lower the scale that the count gave, never raise it.
        plan.scale = std::min(plan.scale, LastUpTo(_tuning.heightLimits, &HeightLimit::height, levelHeight).scale);
    }
    // Tested after the height limit, since that may have brought the scale down this far; the
    // width chosen here replaces the one above.
    if (plan.scale <= kSmallSpecialScale) plan.area.x = ScreenManager::Special65Width();
    return plan;
}

std::vector<float> VialtoGrid::RowCenters(const Plan& plan, float itemHeight) const {
    // Rounds up: 7 tubes at 4 a row give (7 + 3) / 4 = 2 rows.
    const int rows = (ItemCount() + plan.rowMax - 1) / plan.rowMax;
    if (rows < 2) return {_tuning.verticalOffset};
    const float half = plan.area.y / 2;
    std::vector<float> centers =
        LocateSegment(_tuning.realDownPadding - half, half - _tuning.realUpPadding, itemHeight, rows, false);
    // The centres come from the bottom up, but the first tubes belong in the top row.
    std::ranges::reverse(centers);
    return centers;
}

// Spreads `count` lengths evenly and returns their centres in rising order. From -5 to 5 with four
// of length 1, edges give a gap of 6 / 5 = 1.2 and centres -3.3, -1.1, 1.1 and 3.3; without edges
// the gap is 6 / 3 = 2 and the outer ones touch the ends. If they don't fit, the gap turns
// negative and they overlap.
std::vector<float> VialtoGrid::LocateSegment(float axisStart, float axisEnd, float lineLength, int count,
                                             bool haveEdge) {
    const float rawLength = static_cast<float>(count) * lineLength;
    // The lower bound of 1 avoids dividing by zero for a single item without edges.
    const int gaps = haveEdge ? count + 1 : std::max(count - 1, 1);
    const float gap = (axisEnd - axisStart - rawLength) / static_cast<float>(gaps);
    LogUtils::LayoutLog(
        fmt::format("in locate segment func, start at {}, end with {}, linLength is {}, count is {}, rawLength is {}, "
                    "spacing is {}",
                    axisStart, axisEnd, lineLength, count, rawLength, gap));

    std::vector<float> centers;
    for (int i = 0; i < count; ++i) {
        centers.push_back(axisStart + (haveEdge ? gap : 0) + lineLength / 2 +
                          static_cast<float>(i) * (gap + lineLength));
        LogUtils::LayoutLog(fmt::format("bottle locate in {}", centers.back()));
    }
    return centers;
}

}  // namespace vialto::game
