#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/board/board_context.hpp"
#include "game/puzzle/board/bottle_entity.hpp"

namespace vialto {
class Camera;
class ParticleSystem;
}  // namespace vialto

namespace vialto::game {

class GamePool;
class VialtoGrid;

/// The tubes and balls of the level in play, with the selection and the moves made. It builds its camera, its pool and
/// its grid below its own object.
class Board final : public Component {
public:
    using Bottles = std::vector<Handle<BottleEntity>>;

    explicit Board(const BoardTuning& tuning);

    /// Recycles everything, however busy, and forgets the selection and the moves.
    void Clear();
    /// Fills a cleared board. Its tubes wait, invisible, for their entry.
    void Build(const NormalLevel& level);
    /// Adds the extra tube, or gives the one that is there this capacity.
    BottleEntity& ProvideExtraTube(int capacity);
    /// Moves the tubes to their places.
    void Relocate(LevelMode mode);

    /// Sparkles all over the board, as when a tube is completed.
    void PlayCompleteEffect();

    void SetBottleSkin(int skin);
    void SetBallSkin(int skin);

    /// In board order; the extra tube is the last.
    const Bottles& Tubes() const { return _bottleEntities; }
    int MaxSize() const { return _context->maxSize; }
    bool IsHideLevel() const { return _context->isHideLevel; }
    int CompleteCount() const;
    bool HaveEmpty() const;
    /// Every tube is complete or empty.
    bool IsSorted() const;
    /// As "aab0, b000, 0000".
    std::string GetSituation() const;

    /// The tube under a point of the screen, or null. Tubes that have yet to enter can't be hit.
    BottleEntity* HitTarget(Vec2 screenPoint) const;
    /// The middle of a tube, in screen pixels.
    Vec2 ScreenPointOf(const BottleEntity& tube) const;

    /// The tube whose top ball is lifted, or null.
    BottleEntity* Selected() const { return _lastSelection ? &_lastSelection->Target() : nullptr; }
    /// Both are false, and change nothing, if the tube is busy.
    bool Select(BottleEntity& tube);
    bool CancelSelection();
    /// Puts a lifted ball back at once.
    void DropSelection();
    /// Flies the selected tube's run, or what fits of it, to `target`. `onComplete` runs as the last ball lands.
    void MoveSelection(BottleEntity& target, Callback onStart, Callback onComplete);

    bool HasMoves() const { return !_actions.empty(); }
    /// Takes the last move back at once.
    void Revoke();

    /// A tube has begun (true) or ended (false) an animation.
    Event<bool>& OnBusyEvent() { return _context->OnBusyEvent; }

private:
    void OnCreate() override;
    BottleEntity& AddTube(const BottleData& data, int capacity);

    std::shared_ptr<BoardContext> _context;
    Handle<Camera> _playgroundCamera;
    Handle<GamePool> _gamePool;
    Handle<VialtoGrid> _sortGrid;
    Handle<ParticleSystem> _completeEffect;
    Bottles _bottleEntities;
    std::vector<Handle<BallEntity>> _ballEntities;
    Handle<BottleEntity> _additionalBottle;
    std::optional<Selection<BottleEntity>> _lastSelection;
    std::vector<Action<BottleEntity>> _actions;
    int _bottleSkin = 0;
    int _ballSkin = 0;
};

}  // namespace vialto::game
