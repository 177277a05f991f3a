#pragma once

#include <string>
#include <vector>

#include "base/color.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/puzzle/board/grid_item.hpp"
#include "game/puzzle/board/object_pool.hpp"

namespace vialto::game {

/// Draws a tube from its skin's pieces, one to a slot, tinted to suit the background.
class BottleRenderer final : public Component {
public:
    BottleRenderer();

    int SkinIndex() const { return _skinIndex; }
    /// The skin that it has already is only tinted anew.
    void SetSkinIndex(int skinIndex);
    void ReSetRender(int size);
    void ResetColor();

    /// Without animation the tint is lost until the next `ResetColor`.
    void DoFade(bool animated, float endValue, Seconds duration = {}, Callback onComplete = {});
    /// Lets the picture fall into place from `height`.
    void DoDrop(float height, Seconds duration);
    /// Puts on or takes off the lid of a completed tube. Animated, the lid falls on `after` from now, unseen until
    /// then; it counts as on at once.
    void SetSealed(bool sealed, bool animated, Seconds after = {});
    bool IsSealed() const;
    void KillTween();
    /// Makes it opaque, open and in place, whatever it was doing.
    void OnRecycle();

    /// What the layout reckons with for a level of `levelHeight`, whatever the skin.
    static float GetRawWidth();
    static float GetRawHeight(int levelHeight);
    float GetRenderWidth() const;
    float GetRenderHeight() const;

    /// From the bottom up.
    const std::vector<Handle<SpriteRenderer>>& RenderList() const { return _renderList; }

private:
    enum class Part { Whole, Bottom, Middle, Top, Decoration };

    void OnCreate() override;
    SpriteRenderer& AddSprite(std::string name, int order, SpriteRef sprite = nullptr);
    SpriteRef SpriteOf(Part part) const;
    void RecycleRenderer();
    void CreateRenderList(int size);
    void CreateRenderer(Part part, int index, float offset);
    void ResetAttachment(int size);
    /// All but the top decoration and the lid, which keep their own colours.
    std::vector<SpriteRenderer*> TintedSprites() const;
    std::vector<SpriteRenderer*> FadedSprites() const;

    Handle<SceneObject> _renderLocationParent;
    ObjectPool<SpriteRenderer> _renderPool;
    std::vector<Handle<SpriteRenderer>> _renderList;
    Handle<SpriteRenderer> _highlightRender;
    Handle<SpriteRenderer> _bottomRender;
    Handle<SpriteRenderer> _topRender;
    Handle<SpriteRenderer> _lid;
    int _skinIndex = 0;
    int _size = 0;
    float _alpha = 1;
};

}  // namespace vialto::game
