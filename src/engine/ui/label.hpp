#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/text/text_style.hpp"
#include "engine/ui/visual.hpp"

namespace vialto {

class TextLayout;
class Texture;

/// Rich text (see `Markup`) in a rectangle. It is laid out and rasterised only when that is needed, so setting the
/// same text every frame costs nothing. The pointer passes through it.
class Label : public Visual {
public:
    /// The lengths of the rectangle that follow the text.
    enum class AutoSize { None, Width, Height, Both };

    explicit Label(std::string text = {}, const TextStyle& style = {});
    ~Label() override;

    /// As it was set, with its tags.
    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    void SetFontSize(float size) { Restyle(&TextStyle::size, size); }
    void SetBold(bool bold) { Restyle(&TextStyle::bold, bold); }
    void SetUpperCase(bool upperCase) { Restyle(&TextStyle::upperCase, upperCase); }
    void SetColor(Color color) { Restyle(&TextStyle::color, color); }
    void SetAlign(Align align) { Restyle(&TextStyle::align, align); }
    void SetEffects(const TextEffects& effects) { Restyle(&TextStyle::effects, effects); }
    /// Null follows `Font::Default`.
    void SetFont(const Font* font) { Restyle(&TextStyle::font, font); }

    /// A text that would be wider than `maxWidth` wraps or shrinks as its style says.
    void SetAutoSize(AutoSize autoSize, float maxWidth = 1e6f);

    /// The index of the link at a point of the screen, or -1.
    int LinkAt(Vec2 screenPoint) const;
    bool Overflows() const;
    bool HasMissingGlyph() const;
    /// The text as it lies in the rectangle now. Valid until either changes.
    const TextLayout& Layout() const;

    void Paint(Painter& painter, const Affine& toScreen, float alpha) override;

    /// Draws, on the calling thread, the letters that a label of `text`, `style` and a rectangle of `box` shows at
    /// `scale` pixels a unit, and keeps them for such labels to show rather than draw them in their frames: for texts
    /// about to be shown for the first time, on a worker, ahead. Nothing is drawn when they are kept already. Only the
    /// latest few are kept, and none that no label has taken or asked for in ten seconds, as a closed panel's.
    static void Prepare(const std::string& text, const TextStyle& style, Vec2 box, float scale);

private:
    template <class Value>
    void Restyle(Value TextStyle::* field, const Value& value) {
        TextStyle style = _style;
        style.*field = value;
        SetStyle(style);
    }

    void Invalidate();
    void FitBox();
    /// Has a worker `Prepare` its letters at `scale` for the next frame, once for each look.
    void PrepareAside(float scale);
    /// Whether the language changed after the texture was made, a few frames ago at most.
    bool LanguageChangedSinceTexture() const;
    /// Whether a worker has drawn the new letters that it waits for, showing old ones. One that the frame before didn't
    /// draw holds nobody back.
    bool HasNewLetters() const;
    /// Whether every label that shows old letters after a change of language may show its new ones: all of them do so
    /// in one frame, so that no screen shows two languages at once.
    static bool AllHaveNewLetters();
    void DrawTexture(Painter& painter, const Affine& toScreen, float alpha);

    std::string _text;
    TextStyle _style;
    AutoSize _autoSize = AutoSize::None;
    float _maxWidth = 0;
    Subscription _resized;

    mutable std::unique_ptr<TextLayout> _layout;
    mutable Vec2 _layoutBox{0, 0};
    mutable const Font* _layoutFont = nullptr;

    mutable std::shared_ptr<const Texture> _texture;
    /// What the texture was drawn for.
    Vec2 _textureBox{0, 0};
    const Font* _textureFont = nullptr;
    Rect _textureArea;
    float _textureScale = 0;
    /// Whether the text changed since the texture was drawn.
    bool _textureStale = false;
    /// Which change of language the texture was made after.
    int _textureLanguage = 0;
    /// The frame in which it was last drawn.
    int64_t _drawnAt = -2;
    /// The scale of the new letters that it waits for while it shows old ones; 0 before it has asked for them.
    float _newLettersScale = 0;
    float _lastScale = 0;
    /// What a worker last drew its letters for ahead of time: scale, box and font.
    std::tuple<float, Vec2, const Font*> _preparedAside{};
};

}  // namespace vialto
