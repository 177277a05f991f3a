#pragma once

#include <string>
#include <vector>

#include "engine/text/text_style.hpp"
#include "engine/ui/button.hpp"

namespace vialto {

class Label;

/// Shows one of several choices, and when clicked a list of all, over everything else on its canvas. The test driver
/// knows the list's entries as "choice_" and their text.
class DropDown final : public Button {
public:
    /// The first choice is chosen. `listColor` is the background of the open list.
    DropDown(std::vector<std::string> choices, const TextStyle& style, Color listColor);

    size_t Index() const { return _index; }
    /// Raises nothing.
    void SetIndex(size_t index);
    /// Shown in place of the choice until the next one is made.
    void SetPlaceholder(std::string text);

    /// With the index of what the player chose.
    Event<size_t> Chosen;

protected:
    void OnCreate() override;
    void OnDisable() override { Close(); }

private:
    void Open();
    void Close();
    void AddEntry(SceneObject& list, size_t index, float height);

    std::vector<std::string> _choices;
    TextStyle _style;
    Color _listColor;
    size_t _index = 0;
    Handle<Label> _caption;
    Handle<SceneObject> _popup;
};

}  // namespace vialto
