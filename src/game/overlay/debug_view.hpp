#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto {
class Button;
class Label;
class TextInput;
}  // namespace vialto

namespace vialto::game {

/// A command of the developer overlay.
class DebugButton final : public UiComponent {
public:
    /// Sets the label, and what a click does in place of whatever it did.
    void Init(std::string text, std::function<void()> onClick);
    void SetDescription(std::string text);
    void ResetOnClick(std::function<void()> onClick);
    /// An invisible button still answers.
    void SetVisible(bool visible);

private:
    void OnCreate() override;

    Handle<Button> _button;
    Handle<Label> _description;
};

/// Asks for one line of text, and closes when that has been entered.
class DebugInputPanel final : public UiComponent {
public:
    using Receiver = std::function<void(std::string_view text)>;

    /// Takes the place of a question that is still open.
    void Open(std::string prompt, Receiver receiver);
    void Close();

private:
    void OnCreate() override;

    Handle<TextInput> _inputField;
    Handle<Label> _description;
    Receiver _receiver;
};

/// The developer overlay of debug packages: a toggle, at first invisible, that opens a panel of commands. In a store
/// package it destroys its object.
class DebugView final : public UiComponent {
public:
    /// The toggle: from invisible to visible, open, closed and invisible again.
    void ChangeShow();
    void GetInput(std::string prompt, DebugInputPanel::Receiver receiver);

private:
    void OnCreate() override;
    void CreateCommands();
    DebugButton& AddCommand(std::string name, std::string label, std::function<void()> action);

    Handle<DebugButton> _showButton;
    Handle<SceneObject> _buttonsParent;
    Handle<DebugInputPanel> _debugInputPanel;
    int _showButtonClickTimes = 2;
};

}  // namespace vialto::game
