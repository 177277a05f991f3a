/*
 * Builds the parts of the kit's controls and moves them. Presses, switches, hops and pop-ins each
 * keep a share between 0 and 1 that `Towards` moves a little per frame, and they stop working once
 * it reaches its target. The parts are made in `OnCreate`, so methods that touch them, such as
 * `SetTone` or `SetAmount`, must not be called before it.
 */
#include "engine/ui/kit/controls.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/clock.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/kit/kit.hpp"

namespace vialto::kit {
namespace {

struct ToneLook {
    const char* face;
    const char* bar;
    Color base;
};

// Indexed by the value of `Tone`, so the rows must keep the order of that enumeration and cover
// all of it.
constexpr std::array<ToneLook, 5> kTones{{
    {"ui/button_green", "ui/bar_green", Color::Rgb(0x0F7A3D)},
    {"ui/button_blue", "ui/bar_blue", Color::Rgb(0x28349F)},
    {"ui/button_gold", "ui/bar_gold", Color::Rgb(0xAE5A06)},
    {"ui/button_red", "ui/bar_gold", Color::Rgb(0x981F36)},
    {"ui/button_slate", "ui/bar_blue", Color::Rgb(0x252960)},
}};

const ToneLook& LookOf(Tone tone) {
    return kTones[static_cast<size_t>(tone)];
}

/// A step of this frame towards `target`, for a move that covers 0 to 1 in `time`.
float Towards(float value, float target, Seconds time) {
    const auto step = static_cast<float>(Clock::RealDelta() / time);
    // Limiting the target to one step's reach lands exactly on it, and the callers' exact
    // comparisons need that to stop. From 0.9 towards 1 with a step of 0.2 the limits are 0.7 and
    // 1.1, so the result is 1.
    return std::clamp(target, value - step, value + step);
}

}  // namespace

void BannerClearance::OnCreate() {
    Screen::Changed().Subscribe(*this, [this] { FitScreen(); });
    FitScreen();
}

void BannerClearance::FitScreen() {
    // Starts from the original insets each time, so the strip isn't added twice when the screen
    // changes again.
    Insets insets = _insets;
    insets.bottom += BannerStrip();
    Box().Stretch(insets);
}

void PushButton::OnCreate() {
    Box().Resized.Subscribe(*this, [this] { FitParts(); });
    // Siblings are drawn in order, so the base has to be made before the face that lies on it.
    _base = AddUi<Image>(Object(), "Base", Art("ui/button_base"));
    _face = AddUi<Image>(Object(), "Face", SpriteRef());
    _content = Row(Face(), {.spacing = 18}).Named("Content");
    SetTone(_tone);
}

Label& PushButton::Caption() {
    if (!_caption) {
        _caption = Text(_content->Object(), "", {.minScale = 0.45f, .bold = true});
        // Gives the new caption the shadow of the current tone and, through `FitParts`, its size.
        SetTone(_tone);
    }
    return *_caption;
}

Image& PushButton::Icon() {
    if (!_icon) {
        _icon = Picture(_content->Object(), SpriteRef()).Named("Icon");
        // The caption may be there already, and the icon has to stand before it in the row.
        _icon->Object().SetAsFirstSibling();
        FitParts();
    }
    return *_icon;
}

void PushButton::SetCaption(std::string text) {
    Caption().SetText(std::move(text));
}

void PushButton::SetIcon(SpriteRef sprite) {
    Icon().SetSprite(std::move(sprite));
}

void PushButton::SetTone(Tone tone) {
    constexpr Color kGrayBase = Color::Rgb(0x44464F);
    _tone = tone;
    const Color base = IsGray() ? kGrayBase : LookOf(tone).base;
    _face->SetSprite(Art(LookOf(tone).face));
    _base->SetColor(base);
    if (_caption) _caption->SetEffects({.shadow = 0.06f, .shadowColor = base.WithAlpha(0.75f)});
    FitParts();
}

void PushButton::SetGray(bool gray) {
    // The face must change first, because `SetTone` picks the base colour by asking it through
    // `IsGray`.
    _face->SetGray(gray);
    SetTone(_tone);
}

void PushButton::OnFrame() {
    const float target = IsPressed() ? 1 : 0;
    // A full press takes 30 ms and the way back 110 ms; a release halfway turns round from where
    // the face is.
    if (_sunk != target) Sink(Towards(_sunk, target, IsPressed() ? 30ms : 110ms));
}

void PushButton::FitParts() {
    // A button of 600 by 200 has a depth of min(17, 16) = 16 and so a face of 600 by 184. An icon
    // beside a caption is then 92, the font size 79.12, and the width left for the text 600 - 82.8
    // - 110.4 = 406.8.
    const Vec2 face = Box().Size() - Vec2(0, Depth());
    const float iconSize = face.y * (_caption ? 0.5f : 0.64f);
    _base->Box().Stretch({.top = Depth()});
    for (const auto& part : {_base, _face}) part->SetBorderScale(std::min(std::min(face.x, face.y) / 165, 1.0f));
    Sink(_sunk);
    if (_icon) _icon->Box().SetSize(Vec2(iconSize));
    if (_caption) {
        _caption->SetFontSize(face.y * 0.43f);
        _caption->Box().SetSize(face);
        _caption->SetAutoSize(Label::AutoSize::Width, face.x - face.y * 0.45f - (_icon ? iconSize * 1.2f : 0));
    }
}

void PushButton::Sink(float share) {
    _sunk = share;
    const float drop = 0.8f * share * Depth();
    // The two insets always add up to the depth, so the face moves without changing its height. At
    // a depth of 16 a full press gives 12.8 above and 3.2 below, which leaves a rim of the base in
    // view.
    _face->Box().Stretch({.top = drop, .bottom = Depth() - drop});
}

float PushButton::Depth() const {
    return std::min(Box().Size().y * 0.085f, 16.0f);
}

void Switch::OnCreate() {
    AddUi<Image>(Object(), "Track", Art("ui/track")).Fill();
    _lit = AddUi<Image>(Object(), "Lit", Art("ui/bar_green")).Fill();
    _knob = Picture(Object(), "ui/knob");
}

void Switch::OnFrame() {
    const float target = IsOn() ? 1 : 0;
    if (_position != target) Show(Towards(_position, target, 120ms));
}

void Switch::Show(float position) {
    _position = position;
    const Vec2 size = Box().Size();
    _lit->SetAlpha(position);
    _knob->SetSize(Vec2(size.y * 0.9f));
    // The knob travels the width less the height: in a switch of 156 by 84 it goes from -36 to 36.
    _knob->SetAnchoredPosition({(position - 0.5f) * (size.x - size.y), -size.y * 0.02f});
}

void Bar::OnCreate() {
    Object().Add<Image>(Art("ui/track")).SetBlocksPointer(false);
    _fill = Picture(Object(), LookOf(_tone).bar).Named("Fill").Fill(Insets::All(kRim));
    _fill->SetFillAmount(0);
    _caption = Text(Object(), "", theme::kCaption).Fill(Insets::Sides(32, 0));
    _caption->SetEffects({.outline = 0.09f, .outlineColor = theme::kNight.WithAlpha(0.8f)});
}

void Counter::OnCreate() {
    constexpr float kHeight = 88;
    Box().SetSize(Vec2(kHeight));
    Object().Add<Image>(Art("ui/pill"), Color::Rgb(0x2F3378));
    Object().Add<Stack>(Axis::Horizontal, StackOptions{.spacing = 16, .padding = {.right = 14}, .fitLength = true});
    _icon = Picture(Object(), _iconSprite).Size(kHeight);
    _caption = Text(Object(), "0", {.size = 50, .bold = true});
    _caption->SetAutoSize(Label::AutoSize::Width);
}

void Counter::SetAmount(int amount) {
    // The first amount replaces the initial -1 and makes no hop, nor does a falling one.
    if (_amount >= 0 && amount > _amount) _hop = 1;
    _amount = amount;
    _caption->SetText(std::to_string(amount));
    // The number may have become wider or narrower, and the pill has to follow.
    Object().Get<Stack>()->Arrange();
}

void Counter::OnFrame() {
    // The frame that brings `_hop` to 0 still sets the scale, to exactly 1, so nothing is left to
    // do afterwards.
    if (_hop == 0) return;
    _hop = Towards(_hop, 0, 180ms);
    _icon->SetLocalScale(1 + 0.25f * _hop);
}

void Spin::OnFrame() {
    const auto turn = _speed * static_cast<float>(Clock::RealDelta().count());
    // Wrapping at a full turn keeps the angle small; a float that grew for ever would lose its
    // fine steps.
    Object().SetLocalRotation(std::fmod(Object().LocalRotation() + turn, 360.0f));
}

void PopIn::OnEnable() {
    _progress = 0;
    // Takes the first step at once, so that the object doesn't show at its old scale until the
    // next frame.
    OnFrame();
}

void PopIn::OnFrame() {
    if (_progress == 1) return;
    _progress = Towards(_progress, 1, 260ms);
    // `OutBack` runs past 1 before it settles, so the object grows slightly beyond full size and
    // comes back.
    Object().SetLocalScale(std::lerp(0.85f, 1.0f, Evaluate(Ease::OutBack, _progress)));
}

}  // namespace vialto::kit
