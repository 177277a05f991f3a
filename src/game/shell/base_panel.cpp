#include "game/shell/base_panel.hpp"

#include <fmt/format.h>

#include <utility>

#include "base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/wait.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/theme.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game {
namespace {

constexpr float kAllButInvisible = 1.0f / 255;
/// How long a panel waits for its content before it shows without it.
constexpr int kMostFramesToFillIn = 12;
constexpr Seconds kFadeInTime = 400ms;
constexpr Seconds kFadeOutTime = 350ms;

}  // namespace

void BasePanel::OnCreate() {
    CreateHidden();
    // Unseen, it takes no input, yet it keeps the pointer from what lies below: a tap on it lands nowhere, as one
    // during an entrance does.
    _preparing = true;
    _canvasGroup->SetInteractable(false);
    Reveal();
}

void BasePanel::CreateHidden() {
    Object().GetOrAdd<UiRect>().Stretch();
    _canvasGroup = Object().GetOrAdd<CanvasGroup>();
    _canvasGroup->SetAlpha(kAllButInvisible);
}

void BasePanel::CreateShown() {
    CreateHidden();
    _canvasGroup->SetAlpha(1);
}

Task<> BasePanel::Reveal() {
    // Shown at once, a panel would make all its rasters in the frame that shows it and wait for them, which costs a
    // dialog's first frame 10 ms and more. Drawn all but invisible, it has workers make them meanwhile; once filled in,
    // for one more frame.
    for (int frames = 0;; ++frames) {
        co_await EndOfFrame();
        if (IsFilledIn() || frames == kMostFramesToFillIn) break;
    }
    co_await NextFrame();
    _preparing = false;
    _canvasGroup->SetAlpha(1);
    if (std::exchange(_enterEndDue, false)) {
        OnEnterEnd();
    } else {
        SetInteractable(!_paused && !_leaving);
    }
}

void BasePanel::Enter(PanelType type, PanelAction begin, PanelAction end) {
    BeginEnter(type, std::move(begin), std::move(end));
    // What ends the entrance, such as closing the panel that opened this one, waits until this one shows.
    if (_preparing) {
        _enterEndDue = true;
    } else {
        OnEnterEnd();
    }
}

void BasePanel::Exit(PanelAction begin, PanelAction end) {
    BeginExit(std::move(begin), std::move(end));
    OnExitEnd();
}

void BasePanel::BeginEnter(PanelType type, PanelAction begin, PanelAction end) {
    _type = type;
    _leaving = false;
    Object().SetAsLastSibling();
    _beginAction = std::move(begin);
    _endAction = std::move(end);
    OnEnterBegin();
}

void BasePanel::BeginExit(PanelAction begin, PanelAction end) {
    // A panel that leaves before it shows has still entered first.
    if (std::exchange(_enterEndDue, false)) OnEnterEnd();
    _beginAction = std::move(begin);
    _endAction = std::move(end);
    OnExitBegin();
}

void BasePanel::OnRelease() {
    Tween::KillAll(Group());
}

float BasePanel::BackdropAlpha() const {
    return theme::kBackdrop.a;
}

void BasePanel::Pause() {
    SetInteractable(false);
    if (!std::exchange(_paused, true)) OnPause();
}

void BasePanel::Resume() {
    _paused = false;
    SetInteractable(!_leaving);
    OnResume();
}

void BasePanel::BeginLeaving() {
    _leaving = true;
    SetInteractable(false);
}

void BasePanel::SetInteractable(bool interactable) {
    // While it prepares, only from the moment it shows.
    Group().SetInteractable(interactable && !_preparing);
    Group().SetBlocksPointer(interactable);
}

void BasePanel::OnEnterBegin() {
    LogStep("enter begin");
    Run(std::exchange(_beginAction, nullptr));
}

void BasePanel::OnEnterEnd() {
    // Another panel may have come on top while this one faded in, or it may have begun to leave.
    SetInteractable(!_paused && !_leaving);
    LogStep("enter end");
    Run(std::exchange(_endAction, nullptr));
}

void BasePanel::OnExitBegin() {
    BeginLeaving();
    LogStep("exit begin");
    Run(std::exchange(_beginAction, nullptr));
}

void BasePanel::OnExitEnd() {
    Run(std::exchange(_endAction, nullptr));
    LogStep("exit end");
}

void BasePanel::Run(PanelAction action) {
    // A failing callback must not leave the panel half in the stack.
    if (action) Guard([&] { action(*this); });
}

void BasePanel::LogStep(std::string_view step) const {
    LogUtils::PanelLog(fmt::format("{} on {}", Object().Name(), step));
}

void FadeBasePanel::OnCreate() {
    CreateHidden();
}

void FadeBasePanel::Enter(PanelType type, PanelAction begin, PanelAction end) {
    Tween::KillAll(Group());
    Group().SetInteractable(false);
    Tween::Fade(Group(), 1, kFadeInTime).OnComplete([this] { OnEnterEnd(); });
    BeginEnter(type, std::move(begin), std::move(end));
}

void FadeBasePanel::Exit(PanelAction begin, PanelAction end) {
    Tween::KillAll(Group());
    Tween::Fade(Group(), 0, kFadeOutTime).OnComplete([this] { OnExitEnd(); });
    BeginExit(std::move(begin), std::move(end));
}

}  // namespace vialto::game
