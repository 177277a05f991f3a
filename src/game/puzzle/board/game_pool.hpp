#pragma once

#include <memory>

#include "game/puzzle/board/bottle_entity.hpp"
#include "game/puzzle/board/object_pool.hpp"

namespace vialto::game {

/// Makes tubes and balls, and keeps some idle ones under its object. A board may use more than it keeps.
class GamePool final : public Component {
public:
    explicit GamePool(const std::shared_ptr<const BoardContext>& context);

    BottleEntity& GetBottle() { return _bottlePool.Get(); }
    BallEntity& GetBall() { return _ballPool.Get(); }
    void RecycleBottle(BottleEntity& entity);
    void RecycleBall(BallEntity& entity);

private:
    ObjectPool<BottleEntity> _bottlePool;
    ObjectPool<BallEntity> _ballPool;
};

}  // namespace vialto::game
