/*
 * Puts a panel into a window and runs it through its life, and builds message dialogs on top of
 * that. `OnInitialize` creates the layout that `AttachPanel` and `SetMessage` write to, so it has
 * to run first. A message is wrapped in a panel of its own and attached like any other. The close
 * button and the slice's close event both destroy the window's object, and `OnTeardown` then winds
 * the panel down.
 */
#include "debugconsole/retained/window_controller.hpp"

#include <stdexcept>

#include "debugconsole/retained/ui_factory.hpp"

namespace vialto::console {
namespace {

constexpr float kDialogWidthShare = 0.8f;

std::string TitleOf(MessageType type) {
    switch (type) {
        case MessageType::Info:
            return "提示";
        case MessageType::Warning:
            return "警告！！！";
        case MessageType::Error:
            return "错误！！！";
        case MessageType::None:
            return "";
    }
    // Reached only by a value outside the enumeration, since each named case returns.
    throw std::out_of_range("Type: " + std::to_string(static_cast<int>(type)));
}

class MessagePanel final : public IUIDebugPanel {
public:
    // An unknown type throws here, while the panel is being made and before it is attached.
    explicit MessagePanel(std::shared_ptr<MessageSlice> slice)
        : _slice(std::move(slice)), _title(TitleOf(_slice->Type)) {}

    std::string Title() const override { return _title; }
    int Priority() const override { return 0; }
    int Height() const override { return 60; }

    void OnCreateView(SceneObject& parent) override {
        // The dialog grows with its text.
        parent.Get<Stack>()->options.fitLength = true;
        TextStyle style = UIFactory::Style();
        style.align = Align::Center;
        // The fallback is for an absent message; one that is present but empty stays empty.
        UIFactory::CreateParagraph(parent, _slice->Message.value_or("无提示消息"), style);

        const auto row = UIFactory::CreateRow(parent, kButtonHeight);
        for (const MenuAction& menu : _slice->Menus()) {
            const auto button = UIFactory::CreateButton(row, menu.Title, menu.Title, kButtonFontSize);
            // Replaces the width that `CreateButton` measured from the title, so that the buttons
            // start out equal and share the row.
            button.Size(kButtonHeight).Grow();
            // A menu without an action still gets its button, but no click handler.
            if (menu.Action) button.OnClick(menu.Action);
        }
    }

private:
    static constexpr float kButtonHeight = 64;
    static constexpr float kButtonFontSize = 30;

    // Must stay declared before `_title`, whose initialiser reads the type through it.
    std::shared_ptr<MessageSlice> _slice;
    std::string _title;
};

}  // namespace

WindowController::WindowController() : WindowController(DebugSettings::kWindow) {}

void WindowController::OnInitialize() {
    _window = CreateWindowLayout(Root().Object(), _background);
    _window.close->Clicked.Subscribe(*this, [this] { Object().Destroy(); });
}

// The panel is initialised and enabled before its view is created, so `OnCreateView` can rely on
// what those two set up. The entry animation comes last, when the content is in place.
void WindowController::AttachPanel(std::shared_ptr<IUIDebugPanel> panel) {
    if (!panel) return;
    _subPanel = std::move(panel);
    _window.title->SetText(_subPanel->Title());
    _subPanel->OnInitialized();
    _subPanel->OnEnable();
    _subPanel->OnCreateView(CreatePanelArea(_window, _subPanel->Height()));
    DoEnterAnimation(_window);
}

void WindowController::OnTeardown() {
    // A window may be destroyed without having been given a panel.
    if (!_subPanel) return;
    _subPanel->OnDisable();
    _subPanel->OnDestroy();
}

MessageController::MessageController() : WindowController(DebugSettings::kDialog) {}

void MessageController::SetMessage(std::string message, MessageType type) {
    SetMessage(std::make_shared<MessageSlice>(type, std::move(message), std::nullopt, &MessageSlice::Close));
}

void MessageController::SetMessage(std::shared_ptr<MessageSlice> slice) {
    // The other overload makes a slice of its own, so this comes back here just once.
    if (!slice) return SetMessage("无提示消息", MessageType::None);
    slice->CloseEvent.Subscribe(*this, [this] { Object().Destroy(); });
    // (1 - 0.8) / 2 = 0.1, so the dialog spans from 0.1 to 0.9 of the width. Both vertical anchors
    // are 0.5, which leaves its height to the content.
    constexpr float kSide = (1 - kDialogWidthShare) / 2;
    Window().mainContent->Box().Stretch();
    Window().mainContent->Box().SetAnchors({kSide, 0.5f}, {1 - kSide, 0.5f});
    Window().title->SetColor(ColorOf(slice->Type));
    // The slice is moved here, so whatever else needs it has to come earlier.
    AttachPanel(std::make_shared<MessagePanel>(std::move(slice)));
}

}  // namespace vialto::console
