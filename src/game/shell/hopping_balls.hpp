#pragma once

#include <vector>

#include "base/clock.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto::game {

/// The game's sign of waiting: a row of balls that hop one after the other.
class HoppingBalls final : public UiComponent {
public:
    explicit HoppingBalls(int count) : _count(count) {}

private:
    void OnCreate() override;
    void OnEnable() override { _time = {}; }
    void OnFrame() override;

    int _count;
    std::vector<Handle<UiRect>> _balls;
    Seconds _time{};
};

}  // namespace vialto::game
