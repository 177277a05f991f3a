#pragma once

#include "base/task.hpp"
#include "engine/scene/component.hpp"

namespace vialto {
class Backdrop;
}

namespace vialto::game {

class Board;

/// Dresses the board and the background in the skins chosen in the shop.
class BoardSkins final : public Component {
public:
    explicit BoardSkins(Board& board);

    /// Completes when all three are loaded and applied.
    Task<> LoadAll();
    /// Applies those that are loaded at once, and the others as they arrive.
    void Refresh();

private:
    void OnCreate() override;
    void ApplyLoaded();
    Task<> LoadBottles();
    Task<> LoadBalls();
    Task<> LoadBackground();

    Handle<Board> _board;
    Handle<Backdrop> _background;
};

}  // namespace vialto::game
