/*
 * Builds tubes and balls on demand as children of its own object and takes them back for reuse.
 * Idle ones are hidden; those that find their pool full are destroyed through `Release`.
 */
#include "game/puzzle/board/game_pool.hpp"

#include "engine/scene/scene_object.hpp"
#include "game/puzzle/board/board_context.hpp"

namespace vialto::game {
namespace {

constexpr size_t kIdleBottles = 10;
constexpr size_t kIdleBalls = 30;

template <class Entity>
void Manage(ObjectPool<Entity>& pool, const Mortal& owner) {
    HideWhileIdle(pool, owner);
    pool.Released.Subscribe(owner, [](Entity& entity) { entity.Transformation().Release(); });
}

}  // namespace

// Both factories hold the shared context, so it lives at least as long as they do.
GamePool::GamePool(const std::shared_ptr<const BoardContext>& context)
    : _bottlePool(
          kIdleBottles,
          [this, context]() -> BottleEntity& { return Object().AddChild("Bottle").Add<BottleEntity>(context); }),
      _ballPool(kIdleBalls, [this, context]() -> BallEntity& {
          return Object().AddChild("Ball").Add<BallEntity>(context->tuning.move.ballShowDuration);
      }) {
    Manage(_bottlePool, *this);
    Manage(_ballPool, *this);
}

void GamePool::RecycleBottle(BottleEntity& entity) {
    // Must come before `Recycle`, which destroys the entity at once if 10 idle tubes are already
    // kept.
    entity.OnRecycle();
    _bottlePool.Recycle(entity);
}

void GamePool::RecycleBall(BallEntity& entity) {
    // Out of its tube, which may be released.
    entity.Transformation().SetParent(&Object());
    entity.OnRecycle();
    _ballPool.Recycle(entity);
}

}  // namespace vialto::game
