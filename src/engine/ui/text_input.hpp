#pragma once

#include <functional>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"

namespace vialto {

/// One line of editable text. A click gives it the keyboard; Enter, Escape or a press elsewhere takes that away.
class TextInput final : public Button {
public:
    /// Says where pasted text comes from.
    static void SetClipboard(std::function<std::string()> read);
    /// What pasting would insert.
    static std::string ClipboardText();

    explicit TextInput(const TextStyle& style = {}, std::string placeholder = {});

    const std::string& Text() const { return _text; }
    /// Raises nothing.
    void SetText(std::string text);

    void SetFocus(bool focused);

    /// After every edit.
    Event<const std::string&> Changed;
    /// When it loses the keyboard.
    Event<const std::string&> EditEnded;

protected:
    void OnCreate() override;
    void OnDisable() override { _focused = false; }

private:
    void OnFrame() override;
    void Edit();
    void Insert(std::string_view typed);
    void Show();

    TextStyle _style;
    std::string _placeholder;
    std::string _text;
    /// In characters from the start.
    size_t _caret = 0;
    bool _focused = false;
    Handle<Label> _label;
    Handle<Image> _caretMark;
};

}  // namespace vialto
