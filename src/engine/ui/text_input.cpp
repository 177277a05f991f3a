/*
 * Edits one line of text at a caret that counts characters, while the text itself is stored as
 * UTF-8. While focused, OnFrame passes the frame's typed text and keys to Edit, redraws through
 * Show and then raises Changed if the text differs. SetFocus raises EditEnded when the focus goes,
 * so on Enter a last change is reported first.
 */
#include "engine/ui/text_input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/clock.hpp"
#include "base/immortal.hpp"
#include "base/text.hpp"
#include "engine/input/input.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui.hpp"

namespace vialto {
namespace {

/// A share of the font size.
constexpr float kSidePadding = 0.5f;
constexpr float kCaretWidth = 3;
constexpr float kPlaceholderAlpha = 0.4f;

std::function<std::string()>& Clipboard() {
    static Immortal<std::function<std::string()>> read;
    return *read;
}

}  // namespace

void TextInput::SetClipboard(std::function<std::string()> read) {
    Clipboard() = std::move(read);
}

std::string TextInput::ClipboardText() {
    return Clipboard() ? Clipboard()() : std::string();
}

TextInput::TextInput(const TextStyle& style, std::string placeholder)
    : _style(style), _placeholder(std::move(placeholder)) {
    // The text must stay on one line at full size and start at the left, because Show places the
    // caret by measuring the text before it.
    _style.richText = _style.wrap = false;
    _style.minScale = 1;
    _style.align = Align::Start;
}

void TextInput::OnCreate() {
    Box().Resized.Subscribe(*this, [this] { Show(); });
    const auto window = AddUi<ClipArea>(Object(), "Window").Fill(Insets::Sides(_style.size * kSidePadding, 0));
    _label = AddUi<Label>(window, "Text").Pivot(Anchor::kLeft).At(Anchor::kLeft);
    _label->SetAutoSize(Label::AutoSize::Both);
    _caretMark = AddUi<Image>(window, "Caret", _style.color)
                     .Size(kCaretWidth, _style.size * 1.1f)
                     .Pivot(Anchor::kLeft)
                     .At(Anchor::kLeft);
    Clicked.Subscribe(*this, [this] { SetFocus(true); });
    Show();
}

void TextInput::SetText(std::string text) {
    _text = std::move(text);
    // Counted after decoding, since one character may take several bytes: "é" is two bytes but one
    // step of the caret.
    _caret = DecodeUtf8(_text).size();
    Show();
}

void TextInput::SetFocus(bool focused) {
    if (std::exchange(_focused, focused) == focused) return;
    Show();
    if (!focused) EditEnded.Raise(_text);
}

void TextInput::OnFrame() {
    if (_focused && ((Input::PointerWentDown() && !IsPressed()) || !IsInteractable())) SetFocus(false);
    // Lit for the first 0.6 of each second.
    _caretMark->SetEnabled(_focused && std::fmod(Clock::RealTime().count(), 1.0) < 0.6);
    if (!_focused || (Input::Text().empty() && Input::Keys().empty())) return;

    // Kept for comparison, so that keys that only move the caret don't raise Changed.
    const std::string before = _text;
    Edit();
    Show();
    if (_text != before) Changed.Raise(_text);
    if (Input::KeyWentDown(Key::Enter) || Input::KeyWentDown(Key::Escape)) SetFocus(false);
}

void TextInput::Edit() {
    Insert(Input::Text());
    for (const Key key : Input::Keys()) {
        std::u32string characters = DecodeUtf8(_text);
        if (key == Key::Backspace && _caret > 0) characters.erase(--_caret, 1);
        // At the end this erases nothing. It relies on the caret never being beyond the text,
        // where `erase` would throw.
        if (key == Key::Delete) characters.erase(_caret, 1);
        if (key == Key::Left && _caret > 0) --_caret;
        if (key == Key::Right && _caret < characters.size()) ++_caret;
        if (key == Key::Home) _caret = 0;
        if (key == Key::End) _caret = characters.size();
        _text = EncodeUtf8(characters);
        // Comes after the text is written back, because Insert works on `_text` and moves the
        // caret itself.
        if (key == Key::Paste) Insert(ClipboardText());
    }
}

void TextInput::Insert(std::string_view typed) {
    std::u32string added = DecodeUtf8(typed);
    // Drops line breaks, tabs and other control characters, so pasting "ab", a line break and "cd"
    // gives "abcd". The caret then advances by what is left.
    std::erase_if(added, [](char32_t character) { return character < U' '; });
    _text = EncodeUtf8(DecodeUtf8(_text).insert(_caret, added));
    _caret += added.size();
}

void TextInput::Show() {
    TextStyle style = _style;
    if (_text.empty()) style.color.a *= kPlaceholderAlpha;
    _label->SetStyle(style);
    _label->SetText(_text.empty() ? _placeholder : _text);

    // The text slides left as far as it takes to keep the caret in view.
    const std::string beforeCaret = _focused ? EncodeUtf8(DecodeUtf8(_text).substr(0, _caret)) : "";
    const float caretX = TextLayout(beforeCaret, _style, Vec2(TextLayout::kUnbounded)).Size().x;
    // In a box 300 wide with font size 40, the padding leaves 260. A caret at 300 needs a slide of
    // 300 + 3 - 260 = 43 and is drawn at 257, just inside the right edge. Without focus the caret
    // counts as 0, so the text shows from its start.
    const float slide = std::max(caretX + kCaretWidth - (Box().Size().x - 2 * _style.size * kSidePadding), 0.0f);
    _label->Box().SetAnchoredPosition({-slide, 0});
    _caretMark->Box().SetAnchoredPosition({caretX - slide, 0});
}

}  // namespace vialto
