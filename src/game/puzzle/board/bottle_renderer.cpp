/*
 * Draws a tube from pooled sprite segments, one for each slot, with a highlight, ornaments and a
 * lid. They share one child object, so a drop can move the picture while the tube's own object
 * stays put. A change of size or skin rebuilds the segments, places the attachments again and then
 * tints the result, in that order. The stored opacity carries over such a rebuild. The lid stands
 * apart, with its own tweens and fade.
 */
#include "game/puzzle/board/bottle_renderer.hpp"

#include <utility>

#include "engine/assets/assets.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "game/data/game_settings.hpp"
#include "game/puzzle/board/draw_order.hpp"
#include "game/puzzle/board/tube_geometry.hpp"
#include "game/shell/render_settings.hpp"

namespace vialto::game {
namespace {

using TubeGeometry::MouthHeight;
using TubeGeometry::SlotHeight;

constexpr size_t kSpareSegments = 10;

constexpr Color kNormalColor = Color::Rgb(0xB1B2B4);
constexpr Color kDeepColor = Color::Rgb(0x717376);
constexpr Color kShallowColor = Color::Rgb(0xD3D6DC);
/// The tints are greys, under which glass would look dull.
constexpr float kGlassBrightness = 1.3f;

// How far each piece lies above the centre of its slot.
constexpr float kWholeOffset = 0.22f;
constexpr float kBottomOffset = -0.05f;
constexpr float kMiddleOffset = 0.005f;
constexpr float kTopOffset = 0.27f;

constexpr float kTopDecorationAboveMouth = 0.04f;
constexpr float kBottomDecorationHeight = 0.3f;
constexpr int kSkinWithBottomDecoration = 6;

constexpr float kLidBelowMouth = 0.14f;
constexpr float kLidFall = 0.9f;
constexpr Seconds kLidTime = 320ms;

bool HasTopDecoration(int skin) {
    return skin == 2 || skin == 4 || skin == 9;
}

Color TintOver(int theme) {
    if (theme == 3) return kDeepColor;
    // The whole chain of comparisons is the condition: themes 4, 5, 8 and 9 get the shallow grey,
    // and the rest, 3 aside, the normal one.
    return theme == 4 || theme == 5 || theme == 8 || theme == 9 ? kShallowColor : kNormalColor;
}

void PlaceAt(const SpriteRenderer& sprite, float height) {
    sprite.Object().SetLocalPosition({0, height});
}

}  // namespace

BottleRenderer::BottleRenderer()
    : _renderPool(kSpareSegments, [this]() -> SpriteRenderer& { return AddSprite("Renderer", DrawOrder::kTube); }) {}

void BottleRenderer::OnCreate() {
    HideWhileIdle(_renderPool, *this);
    // Segments that the pool lets go of are destroyed with their objects, so none stays behind
    // under the tube.
    _renderPool.Released.Subscribe(*this, [](SpriteRenderer& segment) { segment.Object().DestroyNow(); });
    _renderLocationParent = Object().AddChild("RenderLocations");
    _highlightRender = AddSprite("Highlight", DrawOrder::kHighlight, Assets::Load<Sprite>("Sprite/tube_highlight"));
    _bottomRender = AddSprite("Bottom", DrawOrder::kOrnament);
    _lid = AddSprite("Lid", DrawOrder::kOrnament, Assets::Load<Sprite>("Sprite/tube_cap"));
    _topRender = AddSprite("Top", DrawOrder::kOrnament);
    PlaceAt(*_bottomRender, kBottomDecorationHeight);
    SetSealed(false, false);
}

SpriteRenderer& BottleRenderer::AddSprite(std::string name, int order, SpriteRef sprite) {
    return _renderLocationParent->AddChild(std::move(name))
        .Add<SpriteRenderer>(std::move(sprite), GameSettings::EntitySortingLayer, order);
}

SpriteRef BottleRenderer::SpriteOf(Part part) const {
    // The enumerator's value serves as the sprite's index, so reordering Part would change which
    // picture each piece gets.
    return RenderSettings::GetBottleSprite(_skinIndex, static_cast<int>(part));
}

void BottleRenderer::SetSkinIndex(int skinIndex) {
    // Even an unchanged skin is tinted again, since the tint depends on the background theme,
    // which may have changed. A new skin needs a full rebuild, because every segment takes its
    // sprite from it.
    if (std::exchange(_skinIndex, skinIndex) == skinIndex) {
        ResetColor();
    } else {
        ReSetRender(_size);
    }
}

// Old segments go back to the pool first, so the new list can reuse them. Colour comes last, as it
// is applied to the segments then in the list.
void BottleRenderer::ReSetRender(int size) {
    _size = size;
    RecycleRenderer();
    CreateRenderList(size);
    ResetAttachment(size);
    ResetColor();
}

void BottleRenderer::RecycleRenderer() {
    // The list is emptied by the exchange before the first segment is recycled, so it never refers
    // to one that is back in the pool.
    for (const auto& segment : std::exchange(_renderList, {})) _renderPool.Recycle(*segment);
}

// Size 0 draws nothing and size 1 a single whole piece. Size 2 is a bottom and a top with no
// middle; size 4 has its bottom at slot 0, middles at 1 and 2, and its top at 3.
void BottleRenderer::CreateRenderList(int size) {
    if (size == 1) CreateRenderer(Part::Whole, 0, kWholeOffset);
    if (size < 2) return;
    CreateRenderer(Part::Bottom, 0, kBottomOffset);
    for (int index = 1; index < size - 1; ++index) CreateRenderer(Part::Middle, index, kMiddleOffset);
    CreateRenderer(Part::Top, size - 1, kTopOffset);
}

void BottleRenderer::CreateRenderer(Part part, int index, float offset) {
    SpriteRenderer& segment = _renderPool.Get();
    segment.SetSprite(SpriteOf(part));
    PlaceAt(segment, SlotHeight(index) + offset);
    _renderList.emplace_back(segment);
}

void BottleRenderer::ResetAttachment(int size) {
    const SpriteRef decoration = SpriteOf(Part::Decoration);
    _topRender->SetSprite(HasTopDecoration(_skinIndex) ? decoration : nullptr);
    PlaceAt(*_topRender, MouthHeight(size) + kTopDecorationAboveMouth);
    _bottomRender->SetSprite(_skinIndex == kSkinWithBottomDecoration ? decoration : nullptr);

    // Stretches the highlight from the tube's foot to its mouth, and skips the division if there
    // is no sprite. At 100 pixels a unit, a mouth 5 units up and a sprite 250 pixels high give a
    // scale of 2, placed at 2.5.
    if (const SpriteRef& highlight = _highlightRender->GetSprite()) {
        _highlightRender->Object().SetLocalScale({1, MouthHeight(size) * kPixelsPerUnit / highlight->Size().y});
        PlaceAt(*_highlightRender, MouthHeight(size) / 2);
    }
}

void BottleRenderer::ResetColor() {
    // Keeps the current opacity, so a tube that is hidden until its entry stays hidden when its
    // skin or size changes.
    const Color tint = TintOver(RenderSettings::BackSkin()).WithAlpha(_alpha);
    for (SpriteRenderer* sprite : TintedSprites()) {
        sprite->SetTint(tint);
        sprite->SetBrightness(kGlassBrightness);
    }
}

std::vector<SpriteRenderer*> BottleRenderer::TintedSprites() const {
    std::vector<SpriteRenderer*> sprites{_highlightRender.Get(), _bottomRender.Get()};
    for (const auto& segment : _renderList) sprites.push_back(segment.Get());
    return sprites;
}

// The top ornament fades with the glass but keeps its own colours, which is why it is missing from
// TintedSprites. The lid is in neither list, since SetSealed controls its opacity.
std::vector<SpriteRenderer*> BottleRenderer::FadedSprites() const {
    std::vector<SpriteRenderer*> sprites = TintedSprites();
    sprites.push_back(_topRender.Get());
    return sprites;
}

void BottleRenderer::DoFade(bool animated, float endValue, Seconds duration, Callback onComplete) {
    Tween::KillAll(*this);
    // The stored opacity is the goal of the fade, not its present value, and is set before the
    // tween starts.
    const float from = std::exchange(_alpha, endValue);
    if (animated) {
        // The sprites are collected anew at each step, so segments created by a rebuild during the
        // fade take part in it.
        Tween::Value(*this, from, endValue, duration, [this](float alpha) {
            for (SpriteRenderer* sprite : FadedSprites()) sprite->SetAlpha(alpha);
        }).OnComplete(std::move(onComplete));
        return;
    }
    for (SpriteRenderer* sprite : FadedSprites()) sprite->SetTint(Color::White().WithAlpha(endValue));
    if (onComplete) onComplete();
}

void BottleRenderer::DoDrop(float height, Seconds duration) {
    // Jumps up to the start height first; the tween then brings the picture back to its resting
    // place at 0.
    _renderLocationParent->SetLocalPosition({0, height});
    Tween::LocalMoveY(*_renderLocationParent, 0, duration);
}

void BottleRenderer::SetSealed(bool sealed, bool animated, Seconds after) {
    // A repeated request changes nothing, so a lid that is already falling carries on.
    if (sealed == IsSealed()) return;
    SceneObject& lid = _lid->Object();
    Tween::KillAll(lid);
    lid.SetActive(sealed);
    const float rest = MouthHeight(_size) - kLidBelowMouth;
    const bool falls = sealed && animated;
    // A falling lid starts 0.9 above its resting place and invisible. Otherwise it is put at rest
    // and opaque at once.
    PlaceAt(*_lid, falls ? rest + kLidFall : rest);
    _lid->SetAlpha(falls ? 0 : 1);
    if (!falls) return;
    // With a wait of 130 ms the lid is down after 450 ms. Its fade takes a third of the fall,
    // about 107 ms, so it is opaque well before it comes to rest.
    Tween::Sequence(lid)
        .AppendInterval(after)
        .Append(Tween::LocalMoveY(lid, rest, kLidTime).Ease(Ease::OutBounce))
        .Join(Tween::Fade(*_lid, 1, kLidTime / 3));
}

bool BottleRenderer::IsSealed() const {
    // The lid's active flag is the only record of the seal. It is set before the fall begins, so a
    // tube counts as sealed while its lid is still waiting or falling.
    return _lid->Object().IsActive();
}

// The lid's tweens belong to the lid's object and are not touched here; SetSealed ends those.
void BottleRenderer::KillTween() {
    Tween::KillAll(*this);
    Tween::KillAll(*_renderLocationParent);
}

// Tweens are stopped before the values are reset, or they would overwrite them. The position needs
// its own reset, because a drop cut short leaves the picture above its place.
void BottleRenderer::OnRecycle() {
    KillTween();
    SetSealed(false, false);
    DoFade(false, 1);
    _renderLocationParent->SetLocalPosition({0, 0});
}

float BottleRenderer::GetRawWidth() {
    return 1.38f;
}

float BottleRenderer::GetRawHeight(int levelHeight) {
    constexpr float kBothEnds = 3.26f;
    constexpr float kMiddle = 1.19f;
    // The two ends together account for 3.26 and each slot between them for 1.19, so a height of 4
    // gives 5.64.
    return static_cast<float>(levelHeight - 2) * kMiddle + kBothEnds;
}

float BottleRenderer::GetRenderWidth() const {
    // Measured on the lowest segment, and 0 before any segment exists.
    return _renderList.empty() ? 0 : _renderList.front()->Bounds().Width();
}

float BottleRenderer::GetRenderHeight() const {
    float height = 0;
    for (const auto& segment : _renderList) height += segment->Bounds().Height();
    return height;
}

}  // namespace vialto::game
