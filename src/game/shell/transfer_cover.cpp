#include "game/shell/transfer_cover.hpp"

#include "engine/animator/animator.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/wait.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/shell/hopping_balls.hpp"
#include "game/shell/life_circle_manager.hpp"

namespace vialto::game {
namespace {

constexpr char kIn[] = "In";
constexpr char kOut[] = "Out";
constexpr Seconds kCloseTime = 350ms;
constexpr Seconds kOpenTime = 400ms;
constexpr Color kSheetColor = Color::Rgb(0x1B1C4D);
/// The longest that a cover stays shut for the pictures of the screen under it: those not made by then are made in the
/// frames that show them.
constexpr int kMostFramesForPictures = 30;

}  // namespace

void TransferCover::OnCreate() {
    const auto sheet = kit::Backdrop(Object(), kSheetColor).With<CanvasGroup>().Hidden();
    _sheet = sheet;
    const auto fade = [group = sheet.Object().Get<CanvasGroup>()](float alpha) { group->SetAlpha(alpha); };
    const auto grow = [balls = AddUi<HoppingBalls>(sheet, "Balls", 3)](float scale) {
        balls.Object().SetLocalScale(scale);
    };
    fade(0);

    AnimationClip closing(kCloseTime);
    closing.Track(fade, {{0s, 0}, {kCloseTime, 1}})
        .Track(grow, {{kCloseTime * 0.6, 0}, {kCloseTime, 1, Ease::OutBack}})
        .At(0s, [this] { _owner.OnTransferInStart.Raise(); })
        .At(kCloseTime, [this] { _owner.OnTransferInEnd.Raise(); });
    AnimationClip opening(kOpenTime);
    opening.Track(fade, {{kOpenTime / 4, 1}, {kOpenTime, 0}})
        .Track(grow, {{0s, 1}, {kOpenTime * 0.4, 0, Ease::InBack}})
        .At(0s, [this] { _owner.OnTransferOutStart.Raise(); })
        .At(kOpenTime, [this] { OnOpened(); });

    _animator = Object().Add<Animator>();
    _animator->AddState("Open", AnimationClip())
        .AddState("Closing", std::move(closing))
        .AddState("Opening", std::move(opening))
        .AddTransition("Open", "Closing", kIn)
        .AddExitTransition("Closing", "Opening", kOut)
        .AddExitTransition("Opening", "Open");
}

void TransferCover::Close() {
    // From this moment, so that a second tap can't start a second change of screen.
    _sheet->SetActive(true);
    ++_changes;
    _animator->SetTrigger(kIn);
}

void TransferCover::Open() {
    // Left set on an open cover, the trigger would open the next one before its screen is ready.
    if (_sheet->IsActive()) OpenWhenDrawn();
}

Task<> TransferCover::OpenWhenDrawn() {
    const auto life = Life();
    const int change = ++_changes;
    int waited = 0;
    co_await WaitUntil([&waited] { return !Renderer::HasRastersOnTheirWay() || ++waited > kMostFramesForPictures; });
    if (life.IsAlive() && change == _changes && _sheet->IsActive()) _animator->SetTrigger(kOut);
}

bool TransferCover::IsCovering() const {
    return _sheet && _sheet->IsActive();
}

void TransferCover::OnOpened() {
    _sheet->SetActive(false);
    _animator->ResetTrigger(kIn);
    _animator->ResetTrigger(kOut);
    _owner.OnTransferOutEnd.Raise();
}

}  // namespace vialto::game
