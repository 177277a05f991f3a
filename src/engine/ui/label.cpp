#include "engine/ui/label.hpp"

#include <algorithm>
#include <utility>

#include "engine/render/bitmap_job.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/text_layout.hpp"

namespace vialto {

Label::Label(std::string text, const TextStyle& style) : _text(std::move(text)), _style(style) {}

Label::~Label() = default;

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

void Label::SetStyle(const TextStyle& style) {
    if (std::exchange(_style, style) != style) Invalidate();
}

void Label::SetAutoSize(AutoSize autoSize, float maxWidth) {
    _autoSize = autoSize;
    _maxWidth = maxWidth;
    _resized = autoSize == AutoSize::Height ? Box().Resized.Subscribe([this] { FitBox(); }) : Subscription();
    FitBox();
}

void Label::Invalidate() {
    _layout.reset();
    FitBox();
}

void Label::FitBox() {
    if (_autoSize == AutoSize::None) return;
    const bool fitsWidth = _autoSize != AutoSize::Height;
    const bool fitsHeight = _autoSize != AutoSize::Width;
    const Vec2 now = Box().Size();
    const Vec2 room{fitsWidth ? _maxWidth : now.x, fitsHeight ? TextLayout::kUnbounded : now.y};
    const Vec2 needed = glm::min(glm::ceil(TextLayout(_text, _style, room).Size()), room);
    Box().SetSize({fitsWidth ? needed.x : now.x, fitsHeight ? needed.y : now.y});
}

const TextLayout& Label::Layout() const {
    const Font* font = _style.font ? _style.font : &Font::Default();
    if (!_layout || _layoutBox != Box().Size() || _layoutFont != font) {
        _layoutBox = Box().Size();
        _layoutFont = font;
        _layout = std::make_unique<TextLayout>(_text, _style, _layoutBox);
        _texture.reset();
    }
    return *_layout;
}

int Label::LinkAt(Vec2 screenPoint) const {
    return Layout().LinkAt(Box().ScreenToLocal(screenPoint) - Box().Bounds().min);
}

bool Label::Overflows() const {
    return Layout().Overflows();
}

bool Label::HasMissingGlyph() const {
    return Layout().HasMissingGlyph();
}

void Label::Paint(Painter& painter, const Affine& toScreen, float alpha) {
    const Rect& bounds = Box().Bounds();
    const float scale = std::max(glm::length(toScreen.xAxis), glm::length(toScreen.yAxis));
    if (_text.empty() || scale <= 0 || !painter.Clip().Overlaps(toScreen.Apply(bounds.Grown(Vec2(_style.size)))))
        return;

    // While it is being scaled an old raster will do; once it rests it gets one that matches the screen pixel for
    // pixel.
    const TextLayout& layout = Layout();
    const bool rests = std::exchange(_lastScale, scale) == scale || painter.IsStill();
    if (!_texture || (rests && _textureScale != scale)) {
        _textureScale = rests ? scale : std::max(scale, Screen::DesignScale());
        if (painter.IsStill()) {
            TextLayout::Raster raster = layout.Rasterize(_textureScale);
            _texture = std::make_shared<Texture>(std::move(raster.bitmap));
            _textureArea = raster.area;
        } else {
            // A frame of a moving picture has a worker draw the letters, from a layout of its own, while it goes on; if
            // they are not done when they are due, this thread draws them too.
            const TextLayout::RasterPlan plan = layout.PlanRaster(_textureScale);
            TextStyle style = _style;
            style.font = _layoutFont;
            _texture = std::make_shared<Texture>(glm::ivec2(plan.pixels.Size()),
                                                 BitmapJob::Start(
                                                     [text = _text, style, box = _layoutBox, scale = _textureScale] {
                                                         return TextLayout(text, style, box).Rasterize(scale).bitmap;
                                                     },
                                                     BitmapJob::Late::MakeToo));
            _textureArea = plan.area;
        }
    }
    painter.DrawTexture(*_texture, {bounds.min + _textureArea.min, bounds.min + _textureArea.max}, toScreen,
                        Color::White().WithAlpha(alpha));
}

}  // namespace vialto
