/*
 * Sets up the canvas of a console window and supplies the parts to fill it: a frame with a title
 * bar, an area for the panel and an opening animation. Sizes flow downwards: a screen change
 * resizes the root, and the root's `Resized` event refits the panel areas. `CreateWindowLayout`
 * comes first, as the other two work on the layout it returns.
 */
#include "debugconsole/retained/debug_bridge.hpp"

#include "debugconsole/retained/ui_factory.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"

namespace vialto::console {
namespace {

using namespace DebugSettings;

constexpr float kLandscapeWidthPerHeight = 10.0f / 9;
constexpr float kTitleBarHeight = 56;
constexpr float kOutlineWidth = 2;
/// The most that a window needs beside its panel.
constexpr float kFrameHeight = kTitleBarHeight + kTabHeight + 6 * kGap;

constexpr Vec2 kEnterScale{0.8f, 0.8f};
// The stretch swings between the axes with shrinking strength. The last step has to be {1, 1}, or
// the window would stay distorted. Five steps of 100 ms take half a second.
constexpr Vec2 kEnterSteps[] = {{0.95f, 1.1f}, {1.1f, 0.95f}, {0.975f, 1.05f}, {1.025f, 0.99f}, {1, 1}};
constexpr Seconds kEnterStepTime = 100ms;

}  // namespace

void DebugBridge::OnCreate() {
    Object().KeepAcrossScenes();
    Object().RunWhilePaused();
    Object().Add<Canvas>(kSortingOrder + _sortOrder, SortingLayer::Overlay);
    _root = kit::Slot(Object(), "Root", 0, 0);
    Screen::Changed().Subscribe(*this, [this] { UpdateOrientation(); });
    // The subscription only reports later changes, so the first sizing is done by hand. It
    // precedes `OnInitialize`, which thus finds the root sized.
    UpdateOrientation();
    OnInitialize();
}

void DebugBridge::UpdateOrientation() {
    // A square screen counts as portrait.
    const bool landscape = Screen::Size().x > Screen::Size().y;
    Canvas& canvas = *Object().Get<Canvas>();
    canvas.SetReferenceSize(landscape ? Vec2(kResolution.y, kResolution.x) : kResolution);
    // Measured after the reference size is set, because that determines the canvas units.
    const Vec2 whole = canvas.Box().Size();
    // In landscape the width is capped by the height: 900 high allows 1000 wide, less if the
    // canvas is narrower. In portrait the full width is used.
    _root->SetSize({landscape ? std::min(whole.y * kLandscapeWidthPerHeight, whole.x) : whole.x, whole.y});
}

DebugBridge::WindowLayout DebugBridge::CreateWindowLayout(SceneObject& parent, Color background) const {
    const auto frame = UIFactory::CreatePlate(parent, "MainContent", kOutline).Fill(Insets::Sides(kGap, 0));
    frame.Box().SetAnchors(Anchor::kLeft, Anchor::kRight);
    frame->MarkOpaque();
    // Inset by the outline width, so the frame's colour shows as a border around it. It is taken
    // out of the layout because the column would otherwise stack it as a row.
    UIFactory::CreatePlate(frame, "Background", background).Fill(Insets::All(kOutlineWidth)).IgnoreLayout();
    Stack& column = frame.Object().Add<Stack>(
        Axis::Vertical,
        StackOptions{.spacing = kGap, .padding = Insets::All(kGap), .stretch = true, .fitLength = true});

    const auto bar = UIFactory::CreateRow(frame, kTitleBarHeight);
    const auto title = UIFactory::CreateTitleLabel(bar).Named("Title");
    // Takes up the spare width and so pushes the close button to the far end of the bar.
    UIFactory::CreateFlexibleSpace(bar);
    const auto close = UIFactory::CreateButton(bar, "console_close", {}).Size(2 * kTitleBarHeight, kTitleBarHeight);
    kit::Icon(close, "close").Size(kControlHeight);
    return {column, title, close};
}

Ui<Stack> DebugBridge::CreatePanelArea(const WindowLayout& window, int height) const {
    const auto area = AddUi<Stack>(window.mainContent->Object(), "SubPanel", Axis::Vertical,
                                   StackOptions{.spacing = kGap, .along = Align::Start, .stretch = true});
    // A panel gets the height it asks for, up to what the root leaves beside the frame. The root
    // is captured directly, so the function does not go through this object when it runs later.
    const auto fit = [area, height, &root = Root()] {
        area.Size(root.Size().x, std::min(static_cast<float>(height), root.Size().y - kFrameHeight));
    };
    Root().Resized.Subscribe(*area, fit);
    // `Resized` does not cover the present size, hence one call now.
    fit();
    return area;
}

void DebugBridge::DoEnterAnimation(const WindowLayout& window) {
    SceneObject& panel = window.mainContent->Object();
    CanvasGroup& group = panel.GetOrAdd<CanvasGroup>();
    // The starting state is set before the steps are built, so the window does not appear at full
    // size and opacity first.
    panel.SetLocalScale(kEnterScale);
    group.SetAlpha(0);
    window.close->SetInteractable(false);

    const Tween steps = Tween::Sequence(panel).RealTime();
    for (const Vec2 scale : kEnterSteps) steps.Append(Tween::Scale(panel, scale, kEnterStepTime));
    // Inserted at 0s to run alongside the first step; appended, the fade would start only after
    // the last one, on an invisible window.
    steps.Insert(0s, Tween::Fade(group, 1, kEnterStepTime));
    // The button stays disabled until the whole sequence is over, so the window cannot be closed
    // with it midway.
    steps.OnComplete([close = window.close] { close->SetInteractable(true); });
}

}  // namespace vialto::console
