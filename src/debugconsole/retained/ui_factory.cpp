/*
 * Builds the console's controls from engine parts: a plate image, a stack or a label, with the
 * button, field or drop-down added to the same object as its plate. Buttons and tabs go through
 * one shared builder, text and choice fields through another. Some sizes are read from the parent
 * during the call, so a row needs its height before a field is added, and a column its width
 * before a paragraph is. Notices start hidden, and their text later decides whether they show.
 */
#include "debugconsole/retained/ui_factory.hpp"

#include <algorithm>

#include "base/text.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/kit/kit.hpp"
#include "engine/ui/scroll_view.hpp"

namespace vialto::console {

using namespace DebugSettings;

namespace {

// Lays the text out without bounds, so it is measured unwrapped, and rounds up: 80.2 becomes 81,
// which keeps a plate from being a fraction too narrow.
float WidthOf(std::string_view text, const TextStyle& style) {
    return std::ceil(TextLayout(text, style, Vec2(TextLayout::kUnbounded)).Size().x);
}

/// A button on a plate, whose colour tells its state.
class PlateButton final : public Button {
public:
    PlateButton(Color resting, Color disabled) : _resting(resting), _disabled(disabled) {}

private:
    // The colour is worked out anew on every frame, so a change of state needs no call to repaint.
    // Disabled wins over pressed. This is how a tab that `TabGroup` makes non-interactable comes
    // to look selected.
    void OnFrame() override {
        constexpr float kPressedShade = 0.3f;
        const Color color = IsPressed() ? Mix(_resting, Color::Black(), kPressedShade) : _resting;
        Object().Get<Image>()->SetColor(IsInteractable() ? color : _disabled);
    }

    Color _resting;
    Color _disabled;
};

Ui<Button> CreatePlateButton(SceneObject& parent, std::string name, std::string text, TextStyle style, float height,
                             Color disabled) {
    style.align = Align::Center;
    style.minScale = 0.6f;
    const auto plate = UIFactory::CreatePlate(parent, std::move(name), kControl);
    // Measured before the text is moved into the label below. The plate is 2 * kGap wider than the
    // text and the label's insets take kGap / 2 at each side, which leaves kGap of slack.
    plate.Size(WidthOf(text, style) + 2 * kGap, height);
    AddUi<Label>(plate, "Text", std::move(text), style).Fill(Insets::Sides(kGap / 2, 0));
    return plate.Object().Add<PlateButton>(kControl, disabled);
}

Ui<Label> CreateFittedLabel(SceneObject& parent, std::string text, const TextStyle& style) {
    const auto label = AddUi<Label>(parent, "Label", std::move(text), style);
    label->SetAutoSize(Label::AutoSize::Both);
    return label;
}

// Reads the row's height as it is now and starts the plate as a square of that size, then lets it
// grow along the row. An empty label adds no child, so the field starts at the row's edge.
Ui<Image> CreateField(SceneObject& row, std::string name, std::string label, Color color) {
    if (!label.empty()) UIFactory::CreateLabel(row, std::move(label));
    return UIFactory::CreatePlate(row, std::move(name), color).Size(row.Get<UiRect>()->Size().y).Grow();
}

}  // namespace

void LineLabel::OnCreate() {
    // What fits depends on the width, so each resize cuts again. A line set while the width is
    // still 0 shows a bare ellipsis until then.
    Box().Resized.Subscribe(*this, [this] { Elide(); });
}

// `_line` keeps the whole text, as the label's own text may be a cut version. The comparison has
// to be with `_line` for the same reason.
void LineLabel::SetLine(std::string line) {
    if (line == _line) return;
    _line = std::move(line);
    Elide();
}

void LineLabel::Elide() {
    // Begins with the whole line each time, so that a label that has become wider shows more
    // again.
    SetText(_line);
    // Each try cuts by the share that is too much, so few are needed.
    const float room = Box().Size().x;
    for (size_t units = Utf16Length(_line); units > 0 && Layout().Size().x > room;) {
        // With 100 units that measure 500 in a room of 300, the next try is min(99, 60) = 60. If
        // those and the ellipsis measure 310, it is min(59, 58) = 58. The `units - 1` makes each
        // try shorter whatever the rounding, so the loop ends, at worst with the ellipsis alone.
        units = std::min(units - 1, static_cast<size_t>(static_cast<float>(units) * room / Layout().Size().x));
        SetText(std::string(TruncateUtf16(_line, units)) + "…");
    }
}

TextStyle UIFactory::Style(float size) {
    return {.size = size, .richText = false, .align = Align::Start, .lineHeight = 1.4f, .font = Font::Find(kFontAsset)};
}

Ui<Stack> UIFactory::CreateColumn(SceneObject& parent, float spacing) {
    return kit::Column(parent, {.spacing = spacing, .along = Align::Start, .stretch = true}).Grow();
}

// The scroll view itself grows in `parent`; the stack sits on its content and is as long as its
// children, which gives the view something to scroll. Items belong in the returned stack, not in
// `parent`.
Ui<Stack> UIFactory::CreateScrollColumn(SceneObject& parent, float spacing) {
    return kit::Scroll(parent).Grow()->Content().Object().Add<Stack>(
        Axis::Vertical, StackOptions{.spacing = spacing, .stretch = true, .fitLength = true});
}

// The height given here is also what `CreateField` takes for the fields in this row.
Ui<Stack> UIFactory::CreateRow(SceneObject& parent, float height) {
    return AddUi<Stack>(parent, "Row", Axis::Horizontal, StackOptions{.spacing = kGap, .along = Align::Start})
        .Size(kResolution.x, height);
}

void UIFactory::CreateFlexibleSpace(SceneObject& parent) {
    kit::Slot(parent, "Space", 0, 0).Grow();
}

Ui<Image> UIFactory::CreatePlate(SceneObject& parent, std::string name, Color color) {
    return AddUi<Image>(parent, std::move(name), kit::Art("ui/rounded_small"), color);
}

// Plate and stack share one object, so children added to the result lie on the plate, kGap from
// its edges.
Ui<Stack> UIFactory::CreateBorderBox(SceneObject& parent) {
    return CreatePlate(parent, "BorderBox", kBorderBox)
        .Object()
        .Add<Stack>(Axis::Vertical, StackOptions{.padding = Insets::All(kGap), .along = Align::Start, .stretch = true});
}

void UIFactory::Clear(SceneObject& parent) {
    // Walks a copy of the child list, so that destroying a child can't upset the iteration.
    for (SceneObject* child : std::vector(parent.Children())) child->DestroyNow();
}

Ui<Label> UIFactory::CreateTitleLabel(SceneObject& parent, std::string text) {
    TextStyle style = Style(28);
    style.bold = true;
    // Half a unit as a share of the font size: 0.5 / 28 is about 0.018. The size has to be set
    // before this.
    style.effects.outline = 0.5f / style.size;
    return CreateFittedLabel(parent, std::move(text), style);
}

Ui<Label> UIFactory::CreateSubLabel(SceneObject& parent, std::string text) {
    TextStyle style = Style(26);
    style.bold = true;
    style.color = {0.5f, 0.5f, 0.5f};
    return CreateFittedLabel(parent, std::move(text), style);
}

Ui<Label> UIFactory::CreateLabel(SceneObject& parent, std::string text) {
    return CreateFittedLabel(parent, std::move(text), Style());
}

// Takes the parent's width once, at creation, and wraps at it. The height starts at 0 and follows
// the text.
Ui<Label> UIFactory::CreateParagraph(SceneObject& parent, std::string text, TextStyle style) {
    style.wrap = true;
    const auto label =
        AddUi<Label>(parent, "Paragraph", std::move(text), style).Size(parent.Get<UiRect>()->Size().x, 0);
    label->SetAutoSize(Label::AutoSize::Height);
    return label;
}

// Cuts off one paragraph per round, of at most 1500 UTF-16 units and 30 line breaks, until nothing
// is left. Empty text adds no paragraph.
void UIFactory::CreateLongText(SceneObject& parent, std::string_view text, const TextStyle& style) {
    constexpr size_t kMostUnits = 1500;
    constexpr int kMostLines = 30;
    while (!text.empty()) {
        std::string_view piece = TruncateUtf16(text, kMostUnits);
        // A piece that is not the last ends at a line break where it can.
        int lines = 0;
        // Position of the last break seen, which is the 30th if the loop stops early.
        size_t end = std::string_view::npos;
        for (size_t i = 0; i < piece.size() && lines < kMostLines; ++i) {
            if (piece[i] == '\n') end = i, ++lines;
        }
        // A last piece with fewer than 30 breaks is kept whole. A text of 40 short lines gives a
        // paragraph of 30 lines and one of 10; 2000 units without a break are cut at 1500, in
        // mid-line.
        const bool endsAtBreak = end != std::string_view::npos && (lines == kMostLines || piece.size() < text.size());
        if (endsAtBreak) piece = piece.substr(0, end);
        CreateParagraph(parent, std::string(piece), style);
        // The break at the cut is skipped, since the gap between paragraphs stands for it.
        // Skipping it also means progress when the piece is empty because its only break came
        // first.
        text.remove_prefix(piece.size() + (endsAtBreak ? 1 : 0));
    }
}

Ui<Label> UIFactory::CreateNotice(SceneObject& parent) {
    TextStyle style = Style();
    style.color = kNotice;
    return CreateParagraph(parent, {}, style).Hidden();
}

void UIFactory::ShowNotice(Label& notice, std::string text) {
    // The text is tested before the next line moves it away.
    notice.Object().SetActive(!text.empty());
    notice.SetText(std::move(text));
}

// The title doubles as the control's name. kAccent is passed as the disabled colour because the
// selected tab is the disabled one.
Ui<Button> UIFactory::CreateTab(SceneObject& parent, const std::string& title, float fontSize) {
    TextStyle style = Style(fontSize);
    style.bold = true;
    return CreatePlateButton(parent, title, title, style, kTabHeight, kAccent);
}

Ui<Button> UIFactory::CreateButton(SceneObject& parent, std::string name, std::string text, float fontSize) {
    return CreatePlateButton(parent, std::move(name), std::move(text), Style(fontSize), kControlHeight, kDivider);
}

Ui<Toggle> UIFactory::CreateToggle(SceneObject& parent, std::string name, std::string label, bool on) {
    constexpr float kBoxSize = 32;
    const StackOptions layout{.spacing = kGap / 2, .fitLength = true};
    const auto toggle = AddUi<Toggle>(parent, std::move(name), on).Size(kControlHeight);
    toggle.With<Stack>(Axis::Horizontal, layout);
    const auto box = CreatePlate(toggle, "Box", kControl).Size(kBoxSize);
    SceneObject& mark = kit::Icon(box, "check").Size(kBoxSize * 0.8f);
    // Set by hand for the initial state; the subscription below handles later changes.
    mark.SetActive(on);
    toggle->ValueChanged.Subscribe(mark, [&mark](bool now) { mark.SetActive(now); });
    CreateLabel(toggle, std::move(label));
    return toggle;
}

Ui<TextInput> UIFactory::CreateTextField(SceneObject& row, std::string name, std::string label) {
    TextStyle style = Style();
    // `Style` gives white text, which would vanish on this white plate.
    style.color = Color::Black();
    return CreateField(row, std::move(name), std::move(label), Color::White()).Object().Add<TextInput>(style);
}

Ui<DropDown> UIFactory::CreateChoiceField(SceneObject& row, std::string name, std::string label,
                                          std::vector<std::string> choices) {
    return CreateField(row, std::move(name), std::move(label), kControl)
        .Object()
        .Add<DropDown>(std::move(choices), Style(), kDivider);
}

}  // namespace vialto::console
