#pragma once

#include <string>
#include <vector>

#include "base/enum_names.hpp"
#include "debugconsole/retained/debug_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drop_down.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text_input.hpp"
#include "engine/ui/ui.hpp"

namespace vialto::console {

/// One line of text that ends in an ellipsis where its rectangle is too narrow.
class LineLabel final : public Label {
public:
    using Label::Label;
    void SetLine(std::string line);

private:
    void OnCreate() override;
    void Elide();

    std::string _line;
};

/// The console's controls. Each function adds a child to `parent`, which is usually a row or a column. A `name` is what
/// the test driver knows a control by.
namespace UIFactory {

/// White, left-aligned, and with tags shown as they are written.
TextStyle Style(float size = 24);

// Structure

/// Takes the room that its siblings leave, and gives its children its whole width.
Ui<Stack> CreateColumn(SceneObject& parent, float spacing = DebugSettings::kGap);
/// As `CreateColumn`, but it scrolls. Gives the column inside.
Ui<Stack> CreateScrollColumn(SceneObject& parent, float spacing = DebugSettings::kGap / 2);
Ui<Stack> CreateRow(SceneObject& parent, float height = DebugSettings::kControlHeight);
/// Pushes what follows to the far end.
void CreateFlexibleSpace(SceneObject& parent);
/// A rounded area of plain colour.
Ui<Image> CreatePlate(SceneObject& parent, std::string name, Color color);
/// A sunken, padded column.
Ui<Stack> CreateBorderBox(SceneObject& parent);
void Clear(SceneObject& parent);

// Text

/// These are as large as their text.
Ui<Label> CreateTitleLabel(SceneObject& parent, std::string text = {});
Ui<Label> CreateSubLabel(SceneObject& parent, std::string text = {});
Ui<Label> CreateLabel(SceneObject& parent, std::string text = {});
/// Wraps at the width of its column.
Ui<Label> CreateParagraph(SceneObject& parent, std::string text, TextStyle style = Style());
/// As many paragraphs as it takes to keep each small enough to be drawn sharply.
void CreateLongText(SceneObject& parent, std::string_view text, const TextStyle& style = Style());
/// A paragraph for `ShowNotice`.
Ui<Label> CreateNotice(SceneObject& parent);
/// An empty text hides it.
void ShowNotice(Label& notice, std::string text);

// Controls

/// Looks selected while it is not interactable.
Ui<Button> CreateTab(SceneObject& parent, const std::string& title, float fontSize = 26);
Ui<Button> CreateButton(SceneObject& parent, std::string name, std::string text, float fontSize = 24);
Ui<Toggle> CreateToggle(SceneObject& parent, std::string name, std::string label, bool on = true);
/// These two put a label, if there is one, and a field that takes the rest of `row`.
Ui<TextInput> CreateTextField(SceneObject& row, std::string name, std::string label);
Ui<DropDown> CreateChoiceField(SceneObject& row, std::string name, std::string label, std::vector<std::string> choices);

}  // namespace UIFactory

/// A drop-down over the values of an enumeration.
template <DescribedEnum E>
class EnumField {
public:
    EnumField() = default;
    EnumField(SceneObject& row, std::string name, std::string label, E value) {
        std::vector<std::string> names;
        for (const E each : EnumValues<E>()) names.push_back(EnumName(each));
        _field = UIFactory::CreateChoiceField(row, std::move(name), std::move(label), std::move(names));
        SetValue(value);
    }

    DropDown& operator*() const { return *_field; }
    DropDown* operator->() const { return &*_field; }
    E Value() const { return EnumValues<E>()[_field->Index()]; }
    void SetValue(E value) const {
        const std::vector<E> values = EnumValues<E>();
        _field->SetIndex(static_cast<size_t>(std::ranges::find(values, value) - values.begin()));
    }

private:
    Handle<DropDown> _field;
};

}  // namespace vialto::console
