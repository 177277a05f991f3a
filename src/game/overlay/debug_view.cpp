/*
 * Builds the developer overlay out of a toggle, a grid of command buttons and a panel that asks
 * for text. `DebugView` creates all three once, in debug packages only, and `ChangeShow()` then
 * decides which of them can be seen. A click on a command runs its function from `DebugCommands`
 * directly, or goes through `GetInput()`, which opens the panel and hands the entered text to the
 * command. Buttons that show a state rewrite their own label after each click.
 */
#include "game/overlay/debug_view.hpp"

#include "base/format.hpp"
#include "base/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"
#include "engine/ui/text_input.hpp"
#include "framework/experiment/experiment_client.hpp"
#include "framework/runtime/app_runtime.hpp"
#include "game/data/log_utils.hpp"
#include "game/overlay/debug_commands.hpp"
#include "game/shell/ads/ad_manager.hpp"

namespace vialto::game {
namespace {

/// The toggle lies between the HUD and the board, where a player has nothing to tap.
constexpr Vec2 kToggleSize{150, 76};
constexpr float kToggleTop = 222;
constexpr float kGap = 14;
constexpr GridOptions kCommandGrid{
    .cell = {186, 104}, .columns = 5, .spacing = {kGap, kGap}, .padding = Insets::All(kGap)};
// Exactly five columns: 5 × 186 for the cells, 4 × 14 between them and 2 × 14 at the edges make
// 1014. Change it together with `kCommandGrid`.
constexpr float kPanelWidth = 1014;
constexpr Color kPanelColor = theme::kNight.WithAlpha(0.85f);
constexpr TextStyle kButtonText{.size = 32, .minScale = 0.6f, .bold = true, .lineHeight = 1.15f};

constexpr char kLevelPrompt[] = "点击输入要跳转的关卡";

}  // namespace

void DebugButton::OnCreate() {
    Object().Add<Image>(kit::Art("ui/rounded_small"), theme::kTile);
    _button = Object().Add<Button>();
    _description = kit::Text(Object(), {}, kButtonText).Fill(Insets::Sides(kGap / 2, 0));
}

void DebugButton::Init(std::string text, std::function<void()> onClick) {
    SetDescription(std::move(text));
    ResetOnClick(std::move(onClick));
}

void DebugButton::SetDescription(std::string text) {
    _description->SetText(std::move(text));
}

void DebugButton::ResetOnClick(std::function<void()> onClick) {
    // Without this the earlier action would stay subscribed and run along with the new one.
    _button->Clicked.Clear();
    _button->Clicked.Subscribe(*this, std::move(onClick));
}

void DebugButton::SetVisible(bool visible) {
    // Only the picture turns transparent. The object has to stay active, because the `Button` on
    // it must still take the click that brings the toggle back.
    Object().Get<Image>()->SetAlpha(visible ? 1 : 0);
    _description->Object().SetActive(visible);
}

void DebugInputPanel::OnCreate() {
    const auto card = kit::Card(Object()).Fill();
    _description = kit::Text(card, {}).Size(600, 80).At(Anchor::kTop, 0, -90);
    _inputField = kit::TextField(card, "debug_input").At(Anchor::kBottom, 0, 120);
    const auto close = kit::IconButton(card, "debug_input_close", "close", theme::Tone::Red).Size(96);
    close.At(Anchor::kTopRight, -30, -30).OnClick([this] { Close(); });

    _inputField->EditEnded.Subscribe(*this, [this, close](const std::string& text) {
        // Pressing the close button ends the edit too, but enters nothing.
        if (close->IsPressed()) return;
        // Copied first, since `Close()` clears `_receiver`. Closing before the call also lets a
        // receiver open the next question without having it shut at once.
        const Receiver receiver = _receiver;
        Close();
        // Empty when an edit ends with no question pending; the text is then dropped.
        if (receiver) receiver(text);
    });
}

void DebugInputPanel::Open(std::string prompt, Receiver receiver) {
    _description->SetText(std::move(prompt));
    // Clears the answer to the previous question, as the same field serves them all.
    _inputField->SetText({});
    _receiver = std::move(receiver);
    Object().SetActive(true);
}

void DebugInputPanel::Close() {
    _receiver = nullptr;
    Object().SetActive(false);
}

void DebugView::OnCreate() {
    const bool debugPackage = nimbra::AppRuntime::IsDebugPackage();
    Log::Info("DebugController.isDebugMode()" + ToText(debugPackage));
    // Leaves before anything is built, so the handles stay unset and `ChangeShow()` and
    // `GetInput()` must not be called on such a view.
    if (!debugPackage) return Object().Destroy();

    Box().Stretch();
    const auto safe = kit::Safe(Object());
    const auto toggle = AddUi<DebugButton>(safe, "debug").Size(kToggleSize.x, kToggleSize.y);
    toggle.Pivot(Anchor::kTopRight).At(Anchor::kTopRight, -kGap, -kToggleTop);
    toggle->Init("Debug", [this] { ChangeShow(); });
    _showButton = toggle;

    const auto panel = kit::Tile(safe, kPanelColor).Named("Commands").Size(kPanelWidth).With<Grid>(kCommandGrid);
    // Hangs one gap below the toggle: 222 + 76 + 14 = 312 under the top of the safe area.
    _buttonsParent = panel.Pivot(Anchor::kTop).At(Anchor::kTop, 0, -(kToggleTop + kToggleSize.y + kGap));
    _debugInputPanel = AddUi<DebugInputPanel>(safe, "DebugInputPanel").Size(840, 340);
    CreateCommands();
    // Must come last, as it uses all three parts. The counter starts at 2 (`Closed`), so this
    // first step makes it 3 (`Invisible`) and hides everything.
    ChangeShow();
}

void DebugView::CreateCommands() {
    using namespace DebugCommands;
    AddCommand("debug_add_prop", "Add\nProp", AddProps);
    AddCommand("debug_last", "Last", ToLast);
    AddCommand("debug_victory", "Victory", ToVictory);
    AddCommand("debug_next", "Next", ToNext);
    AddCommand("debug_goto", "Goto", [this] { GetInput(kLevelPrompt, ToGoto); });
    AddCommand("debug_goto_special", "Goto\nSpecial", [this] { GetInput(kLevelPrompt, ToSpecialGoto); });
    AddCommand("debug_experiments", "Exp\nPanel", nimbra::ExperimentClient::OpenExperimentsPanel);

    // Added without an action because the action needs the button itself, to change its label.
    // `ResetOnClick` fills it in before anyone can click.
    DebugButton& logMode = AddCommand("debug_log_mode", "Log\nMode", {});
    logMode.ResetOnClick([&logMode] { logMode.SetDescription("LogType\n" + LogUtils::SwitchLogState()); });

    // Read anew at each call, so the label tells the present state: "关" (off) while `DebugNoAd` is
    // set, otherwise "开" (on).
    const auto adLabel = [] { return AdManager::DebugNoAd ? "广告-关" : "广告-开"; };
    DebugButton& closeAd = AddCommand("debug_ads", adLabel(), {});
    closeAd.ResetOnClick([&closeAd, adLabel] {
        AdManager::DebugNoAd = !AdManager::DebugNoAd;
        closeAd.SetDescription(adLabel());
    });

    AddCommand("debug_solve", "Solve", Solve);
}

// The returned button belongs to the grid's object; callers use the reference to give it an action
// that refers to itself.
DebugButton& DebugView::AddCommand(std::string name, std::string label, std::function<void()> action) {
    const auto button = AddUi<DebugButton>(*_buttonsParent, std::move(name));
    button->Init(std::move(label), std::move(action));
    return *button;
}

void DebugView::ChangeShow() {
    // The order is the click cycle, and `kSteps` must stay last for the wrap: from `Invisible`, (3
    // + 1) % 4 = 0 is `Visible`.
    enum Step { Visible, Open, Closed, Invisible, kSteps };
    _showButtonClickTimes = (_showButtonClickTimes + 1) % kSteps;
    _showButton->SetVisible(_showButtonClickTimes != Invisible);
    _buttonsParent->SetActive(_showButtonClickTimes == Open);
    // A question left open would otherwise remain on screen with the overlay hidden. Closing just
    // the command grid leaves it open.
    if (_showButtonClickTimes == Invisible) _debugInputPanel->Close();
}

void DebugView::GetInput(std::string prompt, DebugInputPanel::Receiver receiver) {
    _debugInputPanel->Open(std::move(prompt), std::move(receiver));
}

}  // namespace vialto::game
