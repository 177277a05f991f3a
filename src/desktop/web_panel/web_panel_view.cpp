/*
 * Builds a sheet of scrolling text over the screen and swaps the page it shows. Create makes the
 * canvas and calls Build once, which sets the handles to the title, scroll view and spinner that
 * ShowLoading and ShowPage depend on. Presses leave through Pressed; nothing here closes the view
 * in response.
 */
#include "desktop/web_panel/web_panel_view.hpp"

#include <vector>

#include "engine/render/screen.hpp"

namespace vialto::desktop {
namespace {

using platform::WebPanelAction;

/// Above every canvas of the game.
constexpr int kSortOrder = 20000;

constexpr float kSheetWidth = 1000;
constexpr float kSheetMargin = 40;
constexpr float kPadding = 36;
constexpr float kAnswerBarHeight = 220;
// Each side loses the padding twice, once around the well and once inside its stack: 1000 - 4 * 36
// = 856. The header repeats these numbers, and this stops the build if the two drift apart.
static_assert(WebPanelView::kTextWidth == kSheetWidth - 4 * kPadding);

// Rich text is off because the words come from a page: a "<b>" that was written with entities has
// to show as typed.
constexpr TextStyle kText{
    .size = 40, .wrap = true, .richText = false, .align = Align::Start, .lineHeight = 1.45f, .color = theme::kSoftInk};
constexpr TextStyle kSection{.size = 48,
                             .bold = true,
                             .wrap = true,
                             .richText = false,
                             .align = Align::Start,
                             .lineHeight = 1.6f,
                             .color = theme::kGold};

}  // namespace

WebPanelView& WebPanelView::Create(platform::WebPanelStyle style, int marginTop, int marginBottom) {
    SceneObject& root = Canvas::Create("WebPanel", kSortOrder).Object();
    root.KeepAcrossScenes();
    root.RunWhilePaused();
    auto& view = root.Add<WebPanelView>();
    // Screen pixels become design units before the sheet's own margin is added. At a scale of 2,
    // 100 pixels give 100 / 2 + 40 = 90.
    const auto inset = [](int pixels) { return static_cast<float>(pixels) / Screen::DesignScale() + kSheetMargin; };
    view.Build(style, {.top = inset(marginTop), .bottom = inset(marginBottom)});
    return view;
}

void WebPanelView::Build(platform::WebPanelStyle style, Insets margins) {
    const bool asks = style == platform::WebPanelStyle::AgreeOrRefuse;
    kit::Backdrop(Object(), theme::kNight);

    // As tall as the screen, but no wider than is pleasant to read.
    const auto column = kit::Group(Object(), "Column");
    column->SetAnchors(Anchor::kBottom, Anchor::kTop);
    column->SetSize({kSheetWidth, Object().Get<UiRect>()->Size().y});
    const auto sheet = kit::Card(column).Fill(margins);

    constexpr float kTitleMiddle = -kit::kDialogTitleHeight / 2;
    TextStyle titleStyle = theme::kTitle;
    titleStyle.richText = false;
    _title = kit::Text(sheet, "", titleStyle).Size(kSheetWidth - 340, 130).At(Anchor::kTop, 0, kTitleMiddle);
    kit::IconButton(sheet, "close", "close", kit::Tone::Red)
        .Size(108, 116)
        .At(Anchor::kTopRight, -kPadding - 54, kTitleMiddle)
        .OnClick([this] { Pressed.Raise(WebPanelAction::Close); });

    // The bottom inset makes room for the answer buttons when there are any, so the text can't run
    // beneath them.
    const auto well = kit::Tile(sheet, theme::kWell)
                          .Fill({kPadding, kit::kDialogTitleHeight, kPadding, asks ? kAnswerBarHeight : kPadding});
    _scroll = kit::Scroll(well).Fill(Insets::Sides(0, 8));
    _scroll->Content().Object().Add<Stack>(
        Axis::Vertical,
        StackOptions{.spacing = 18, .padding = Insets::All(kPadding), .along = Align::Start, .fitLength = true});
    _spinner = kit::Spinner(well);
    if (asks) AddAnswerButtons(sheet);
}

void WebPanelView::AddAnswerButtons(SceneObject& sheet) {
    // The click handler copies `action`, since it runs long after this method's locals are gone.
    // Centres at -240 and 240 with a width of 440 leave a gap of 40 between the buttons.
    const auto add = [&](const char* name, const char* caption, kit::Tone tone, float x, WebPanelAction action) {
        kit::PrimaryButton(sheet, name, caption, tone)
            .Size(440, 148)
            .At(Anchor::kBottom, x, kAnswerBarHeight / 2)
            .OnClick([this, action] { Pressed.Raise(action); });
    };
    add("refuse", "Refuse", kit::Tone::Slate, -240, WebPanelAction::Reject);
    add("agree", "Agree", kit::Tone::Green, 240, WebPanelAction::Agree);
}

void WebPanelView::ShowLoading() {
    // Clears the old page first. ShowPage also hides the spinner, so the spinner has to be
    // switched on after it.
    ShowPage({});
    _spinner->SetActive(true);
}

void WebPanelView::ShowPage(const WebPage& page) {
    _spinner->SetActive(false);
    _title->SetText(page.title);
    // Walks a copy of the list, because destroying a child changes the list it came from.
    for (SceneObject* old : std::vector(_scroll->Content().Object().Children())) old->DestroyNow();
    for (const WebPage::Block& block : page.blocks) AddBlock(block);
    _scroll->ScrollTo(0);
}

std::string WebPanelView::ShownText(const WebPage::Block& block) {
    return block.kind == WebPage::Kind::Item ? "•  " + block.text : block.text;
}

const TextStyle& WebPanelView::StyleOf(WebPage::Kind kind) {
    return kind == WebPage::Kind::Heading ? kSection : kText;
}

// The width is fixed so that text wraps. The height starts at one font size and then follows the
// wrapped text.
void WebPanelView::AddBlock(const WebPage::Block& block) {
    const TextStyle& style = StyleOf(block.kind);
    kit::Text(_scroll->Content().Object(), ShownText(block), style)
        .Size(kTextWidth, style.size)
        ->SetAutoSize(Label::AutoSize::Height);
}

}  // namespace vialto::desktop
