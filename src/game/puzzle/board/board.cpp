/*
 * Runs the playing field: it takes tubes and balls from a pool, lays the tubes out in a grid,
 * finds the tapped one, and carries out and undoes moves. A level goes through `Clear()`,
 * `Build()` and `Relocate()`. At most one selection is remembered at a time, and `MoveSelection()`
 * uses it up to add an entry to `_actions`, from which `Revoke()` takes the latest. The pool
 * shares the `BoardContext`, which holds the tuning and the current level's settings.
 */
#include "game/puzzle/board/board.hpp"

#include <algorithm>
#include <utility>

#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/puzzle/board/game_pool.hpp"
#include "game/puzzle/board/vialto_grid.hpp"

namespace vialto::game {
namespace {

/// Shows until the background has loaded.
constexpr Color kNight = Color::Rgb(0x171A3F);

}  // namespace

Board::Board(const BoardTuning& tuning) : _context(std::make_shared<BoardContext>()) {
    _context->tuning = tuning;
}

void Board::OnCreate() {
    _playgroundCamera = Object().AddChild("Camera").Add<Camera>();
    _playgroundCamera->SetBackgroundColor(kNight);
    _gamePool = Object().AddChild("Pool").Add<GamePool>(_context);
    _sortGrid = Object().AddChild("Grid").Add<VialtoGrid>(_context->tuning.grid);
    // The grid needs the camera, which is why that is created first.
    _sortGrid->Initialize(*_playgroundCamera);

    _completeEffect = Object()
                          .AddChild("CompleteEffect")
                          .Add<ParticleSystem>(_context->tuning.effects.boardComplete, SortingLayer::Default);
    _context->OnTubeCompletedEvent.Subscribe(*this, [this] { PlayCompleteEffect(); });
}

void Board::PlayCompleteEffect() {
    _completeEffect->Play();
}

// The lists are emptied before their contents go back to the pool. The extra tube, the selection
// and the actions refer to those tubes, so they must be forgotten too, or the next level could
// reach recycled ones.
void Board::Clear() {
    for (const auto& tube : std::exchange(_bottleEntities, {})) _gamePool->RecycleBottle(*tube);
    for (const auto& ball : std::exchange(_ballEntities, {})) _gamePool->RecycleBall(*ball);
    _sortGrid->FillItems({});
    _additionalBottle = nullptr;
    _lastSelection.reset();
    _actions.clear();
}

// Adds to what is there, so call `Clear()` first. The context is filled in before any tube is
// made, as the pool shares it.
void Board::Build(const NormalLevel& level) {
    _context->maxSize = level.bottleHeight;
    _context->isHideLevel = level.isHideLevel;
    for (const BottleData& data : level.bottles) AddTube(data, level.bottleHeight).HideUntilEntry();
}

BottleEntity& Board::AddTube(const BottleData& data, int capacity) {
    std::vector<BallEntity*> balls;
    for (const BallData& ballData : data.balls) {
        BallEntity& ball = _gamePool->GetBall();
        ball.Initialize(ballData);
        // Pooled balls may still wear an earlier skin, so the current one is set each time. The
        // same goes for the tube below.
        ball.Renderer().SetSkinIndex(_ballSkin);
        balls.push_back(&ball);
        _ballEntities.emplace_back(ball);
    }
    BottleEntity& tube = _gamePool->GetBottle();
    tube.Initialize(balls, capacity);
    tube.Renderer().SetSkinIndex(_bottleSkin);
    _bottleEntities.emplace_back(tube);
    _sortGrid->AddItem(tube.Transformation());
    return tube;
}

// The first call adds the tube; later ones return the same tube with a new capacity, until
// `Clear()`. `AddTube` only puts it in the grid: `Relocate()` is a separate step.
BottleEntity& Board::ProvideExtraTube(int capacity) {
    if (!_additionalBottle) _additionalBottle = AddTube({}, capacity);
    _additionalBottle->SetMaxSize(capacity);
    return *_additionalBottle;
}

void Board::Relocate(LevelMode mode) {
    _sortGrid->ScreenAdapt();
    _sortGrid->Relocation(mode, MaxSize());
}

void Board::SetBottleSkin(int skin) {
    _bottleSkin = skin;
    for (const auto& tube : _bottleEntities) tube->Renderer().SetSkinIndex(skin);
}

void Board::SetBallSkin(int skin) {
    _ballSkin = skin;
    for (const auto& ball : _ballEntities) ball->Renderer().SetSkinIndex(skin);
}

int Board::CompleteCount() const {
    return static_cast<int>(
        std::ranges::count_if(_bottleEntities, [](const auto& tube) { return tube->IsComplete(); }));
}

bool Board::HaveEmpty() const {
    return std::ranges::any_of(_bottleEntities, [](const auto& tube) { return tube->IsEmpty(); });
}

bool Board::IsSorted() const {
    // A partly filled tube fails this even if its balls match. A board with no tubes counts as
    // sorted.
    return std::ranges::all_of(_bottleEntities, [](const auto& tube) { return tube->IsEmpty() || tube->IsComplete(); });
}

std::string Board::GetSituation() const {
    std::string text;
    for (const auto& tube : _bottleEntities) text += (text.empty() ? "" : ", ") + tube->GetSituationString();
    return text;
}

BottleEntity* Board::HitTarget(Vec2 screenPoint) const {
    const Vec2 point = _playgroundCamera->ScreenToWorldPoint(screenPoint);
    // Tubes that haven't made their entry can't be tapped. If several cover the point, the
    // earliest added wins.
    const auto hit = std::ranges::find_if(_bottleEntities, [point](const auto& tube) {
        return !tube->IsAwaitingEntry() && tube->Transformation().PosInRange(point);
    });
    return hit == _bottleEntities.end() ? nullptr : hit->Get();
}

Vec2 Board::ScreenPointOf(const BottleEntity& tube) const {
    const BottleTransformation& place = tube.Transformation();
    // The middle of the tube, as its position is taken from the bottom.
    return _playgroundCamera->WorldToScreenPoint(place.BottomPos() + Vec2(0, place.Height() / 2));
}

bool Board::Select(BottleEntity& tube) {
    Selection selection(tube);
    // Remembered only if it activates; a refused tube leaves the earlier selection in place.
    if (selection.Activate()) _lastSelection = selection;
    return selection.IsActive();
}

bool Board::CancelSelection() {
    // Needs a selection: `value()` throws without one. If the tube refuses, the selection stays.
    if (!_lastSelection.value().Cancel()) return false;
    _lastSelection.reset();
    return true;
}

void Board::DropSelection() {
    // Unlike `CancelSelection()`, this may be called with nothing selected and can't be refused.
    if (const auto selection = std::exchange(_lastSelection, std::nullopt)) selection->Target().CancelNoCourse();
}

void Board::MoveSelection(BottleEntity& target, Callback onStart, Callback onComplete) {
    // Taken out before the move begins, so the callbacks find no selection. Throws if there is
    // none.
    BottleEntity& source = std::exchange(_lastSelection, std::nullopt).value().Target();
    // Moves as many equal balls as fit: 3 of a colour into 2 free places moves 2.
    _actions.emplace_back(source, target, std::min(source.GetSameCount(), target.FreeSize()))
        .Apply(true, std::move(onStart), std::move(onComplete));
}

void Board::Revoke() {
    DropSelection();
    // With no actions the index wraps to the largest value and `at` throws, though the selection
    // is dropped by then. The action is copied because `pop_back` destroys the stored one.
    const Action<BottleEntity> last = _actions.at(_actions.size() - 1);
    _actions.pop_back();
    last.Reverse(false);
}

}  // namespace vialto::game
