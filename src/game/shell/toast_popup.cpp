#include "game/shell/toast_popup.hpp"

#include "engine/scene/wait.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"

namespace vialto::game {
namespace {

constexpr float kTravel = 200;
constexpr float kAllButInvisible = 1.0f / 255;
constexpr Seconds kMoveTime = 200ms;
constexpr Seconds kStayTime = 800ms;

}  // namespace

void ToastPopup::OnCreate() {
    const auto pill = kit::Tile(Object(), theme::kNight.WithAlpha(0.94f)).Size(860, 150).With<CanvasGroup>().Hidden();
    kit::Picture(pill, "ui/rounded_outline", theme::kTile).Fill();
    TextStyle style = theme::kCaption;
    style.size = 48;
    style.wrap = true;
    _toast = kit::Text(pill, "", style).Fill(Insets::Sides(44, 12));
    _container = pill;
    _canvasGroup = pill.Object().Get<CanvasGroup>();
    _canvasGroup->SetBlocksPointer(false);
}

void ToastPopup::ShowToast(const std::string& content) {
    StopMoving();
    _toast->SetText(content);
    _container->Object().SetActive(true);
    _container->SetAnchoredPosition({0, -kTravel});
    _canvasGroup->SetAlpha(kAllButInvisible);
    _showing = RiseAndStay();
}

void ToastPopup::HideToast() {
    StopMoving();
    Tween::Fade(*_canvasGroup, 0, kMoveTime);
    Tween::MoveY(*_container, kTravel, kMoveTime).OnComplete([this] { _container->Object().SetActive(false); });
}

void ToastPopup::StopMoving() {
    _showing.Stop();
    Tween::KillAll(*_container);
    Tween::KillAll(*_canvasGroup);
}

Task<> ToastPopup::RiseAndStay() {
    co_await EndOfFrame();
    Tween::Fade(*_canvasGroup, 1, kMoveTime);
    co_await Tween::MoveY(*_container, 0, kMoveTime);
    co_await Delay(kStayTime);
    HideToast();
}

}  // namespace vialto::game
