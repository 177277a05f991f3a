/*
 * Runs the console's bubble and window as two states of one surface: `ExpandPanel` and
 * `ShrinkPanel` switch one on and the other off. The panels are discovered asynchronously, and
 * `LoadPanels` then adds a page and a tab for each in the same order, so a tab's index is also its
 * page's index. `SwitchPage` relies on that when the tab group reports a selection.
 */
#include "debugconsole/retained/debug_controller.hpp"

#include <fmt/format.h>

#include "debugconsole/debug_injector.hpp"
#include "debugconsole/retained/ui_factory.hpp"
#include "engine/ui/kit/kit.hpp"
#include "engine/ui/scroll_view.hpp"

namespace vialto::console {
namespace {

using namespace DebugSettings;

constexpr float kBubbleSize = 96;
/// From the top left corner: between the game's own buttons and its board.
constexpr Vec2 kBubbleHome{72, -270};

/// Above the centre; it centres the highest panel.
constexpr float kWindowTop = 600;

/// A row that is centred while it fits, and scrolls when it doesn't.
SceneObject& CreateTopBar(SceneObject& parent) {
    // The content is as long as the longer of the two boxes. A row of 600 in a bar of 900 gets
    // 900, with room to be centred; a row of 1200 gets 1200 and scrolls.
    const auto bar = AddUi<ScrollView>(parent, "TopBar", Axis::Horizontal).Size(kTabHeight);
    const auto row = UIFactory::CreateRow(bar->Content().Object(), kTabHeight);
    row->options.fitLength = true;
    const auto fit = [bar, row] {
        bar->Content().SetSize({std::max(bar.Box().Size().x, row.Box().Size().x), kTabHeight});
    };
    // Both are watched, because the bar changes with the window and the row with each tab that is
    // added.
    bar.Box().Resized.Subscribe(*row, fit);
    row.Box().Resized.Subscribe(*bar, fit);
    return row;
}

}  // namespace

DebugController::DebugController()
    : DebugBridge(0), _tabs([this](std::optional<size_t> from, size_t to) { SwitchPage(from, to); }) {}

// The order matters: `ShrinkPanel` needs both the bubble and the window, and `LoadPanels` puts its
// areas into the window and its tabs into the top bar.
void DebugController::OnInitialize() {
    CreateBubble();
    _window = CreateWindowLayout(Root().Object(), kWindow);
    _window.close->Clicked.Subscribe(*this, [this] { ShrinkPanel(); });
    _topBar = CreateTopBar(_window.mainContent->Object());
    Root().Resized.Subscribe(*this, [this] { PlaceWindow(); });
    PlaceWindow();
    ShrinkPanel();
    LoadPanels();
}

/// By its top edge, so that the tabs stay where they are when a panel of another height is chosen.
void DebugController::PlaceWindow() {
    UiRect& window = _window.mainContent->Box();
    window.SetPivot(Anchor::kTop);
    // On a root 1920 high, 960 - 16 leaves room, so the top is at 600. On one 1000 high it is at
    // 484, a gap below the edge.
    window.SetAnchoredPosition({0, std::min(kWindowTop, Root().Size().y / 2 - kGap)});
}

void DebugController::CreateBubble() {
    const auto bubble = AddUi<Button>(Root().Object(), "console").Size(kBubbleSize).At(Anchor::kTopLeft);
    kit::Picture(bubble, "ui/circle", kAccent.WithAlpha(0.85f)).Size(kBubbleSize);
    _shrink = bubble;
    _fpsLabel = UIFactory::CreateTitleLabel(bubble).Named("Value");
    UpdateShrinkPosition({0, 0});

    bubble.OnClick([this] { ExpandPanel(); });
    // Dividing by the world scale turns the drag into canvas units: at a scale of 0.5, a move of
    // 10 becomes 20.
    bubble->Dragged.Subscribe(
        *this, [this](Vec2 move) { MoveBubble(_shrink->AnchoredPosition() + move / Root().Object().WorldScale()); });
    // The position is unchanged, but passing it again clamps it to the new bounds.
    Root().Resized.Subscribe(*this, [this] { MoveBubble(_shrink->AnchoredPosition()); });
}

void DebugController::UpdateShrinkPosition(Vec2 position) {
    MoveBubble(kBubbleHome + position);
}

/// Never off the screen, from where nobody could drag it back.
void DebugController::MoveBubble(Vec2 anchoredPosition) {
    // Taken from the whole canvas, not from `Root`, which is only a strip in landscape. Each side
    // moves in by half a bubble, 48.
    const Rect room = Object().Get<UiRect>()->Bounds().Grown(Vec2(-kBubbleSize / 2));
    _shrink->SetAnchoredPosition(anchoredPosition);
    SceneObject& bubble = _shrink->Object();
    bubble.SetLocalPosition(glm::clamp(bubble.LocalPosition(), room.min, room.max));
}

void DebugController::ExpandPanel() {
    _shrink->Object().SetActive(false);
    _window.mainContent->Object().SetActive(true);
    // `exchange` returns the old flag, so only the first opening is animated.
    if (!std::exchange(_hasEntered, true)) DoEnterAnimation(_window);
}

void DebugController::ShrinkPanel() {
    _shrink->Object().SetActive(true);
    _window.mainContent->Object().SetActive(false);
}

Task<> DebugController::LoadPanels() {
    const auto panels = co_await DebugInjector<IUIDebugPanel>::Discover();
    for (const auto& panel : panels) {
        panel->OnInitialized();
        // The page goes in before its tab, so that a selected tab finds its page.
        _pages.push_back({panel, CreatePanelArea(_window, panel->Height()).Hidden()});
        _tabs.Add(*UIFactory::CreateTab(*_topBar, panel->Title()));
    }
    _tabs.Select(0);
}

// `from` is empty at the first selection. `OnCreateView` runs at each selection of a tab, not just
// the first, so panels must themselves avoid building their view twice.
void DebugController::SwitchPage(std::optional<size_t> from, size_t to) {
    if (from) {
        _pages[*from].area->SetActive(false);
        _pages[*from].panel->OnDisable();
    }
    const auto& [panel, area] = _pages[to];
    area->SetActive(true);
    panel->OnCreateView(*area);
    panel->OnEnable();
}

void DebugController::OnFrame() {
    _fpsCalculator.UpdateEvent();
    _fpsLabel->SetText(std::to_string(_fpsCalculator.FPS()));
    _window.title->SetText(fmt::format("ZAR [FPS:{}]", _fpsCalculator.FPS()));
}

void DebugController::OnTeardown() {
    // The other panels were disabled when their tabs were left, so only the selected one still
    // needs it before all are destroyed.
    if (const auto selected = _tabs.Selected()) _pages[*selected].panel->OnDisable();
    for (const Page& page : _pages) page.panel->OnDestroy();
}

}  // namespace vialto::console
