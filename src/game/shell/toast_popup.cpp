#include "game/shell/toast_popup.hpp"

#include "engine/scene/wait.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"

namespace vialto::game {
namespace {

constexpr float kTravel = 200;
constexpr float kAllButInvisible = 1.0f / 255;
constexpr Seconds kMoveTime = 200ms;
constexpr Seconds kStayTime = 800ms;
/// With room for two lines of text.
constexpr Vec2 kPillSize{860, 150};
constexpr Insets kPadding = Insets::Sides(44, 12);
constexpr float kTextSize = 48;

/// The room that the pill leaves its text when it is `extra` taller than usual.
Vec2 TextRoom(float extra) {
    return kPillSize - Vec2(kPadding.left + kPadding.right, kPadding.top + kPadding.bottom) + Vec2(0, extra);
}

/// How much taller than usual the pill is for `content`: a line more, where the text takes two lines and a third
/// either keeps a sentence's first words, a word that leans on its neighbour or a lone word off a line's end, as
/// "Tube unavailable. / Play and reach levels / to unlock it!", or spares the text from shrinking to fit in two, so
/// that every toast that three lines can hold reads at the same size; else nothing. A text too long for three lines
/// at full size shrinks as before.
float ExtraHeightFor(const std::string& content, const TextStyle& style) {
    const TextLayout usual(content, style, TextRoom(0));
    if (usual.LineCount() < 2) return 0;
    const float line = style.lineHeight * style.size;
    const TextLayout taller(content, style, TextRoom(line));
    const bool spares = usual.FontSize() < style.size || taller.LineCount() > usual.LineCount();
    return spares && taller.FontSize() == style.size ? line : 0;
}

}  // namespace

void ToastPopup::OnCreate() {
    const auto pill =
        kit::Tile(Object(), theme::kNight.WithAlpha(0.94f)).Size(kPillSize.x, kPillSize.y).With<CanvasGroup>().Hidden();
    kit::Picture(pill, "ui/rounded_outline", theme::kTile).Fill();
    TextStyle style = theme::kCaption;
    style.size = kTextSize;
    style.wrap = true;
    _toast = kit::Text(pill, "", style).Fill(kPadding);
    _container = pill;
    _canvasGroup = pill.Object().Get<CanvasGroup>();
    _canvasGroup->SetBlocksPointer(false);
}

void ToastPopup::ShowToast(const std::string& content) {
    StopMoving();
    _toast->SetText(content);
    _container->SetSize(kPillSize + Vec2(0, ExtraHeightFor(content, _toast->Style())));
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
