#pragma once

#include <vector>

#include "engine/text/text_style.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto {

enum class Axis { Horizontal, Vertical };

/// Places the active children of its object, before every drawing.
class LayoutGroup : public UiComponent {
public:
    /// Places them now, for a caller that needs their positions at once.
    virtual void Arrange() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override { _everyFrame.Reset(); }

    std::vector<UiRect*> Items() const;
    static void ArrangeInside(const UiRect& item);

private:
    bool IsArrangedByParent() const;

    Subscription _everyFrame;
};

/// Changes how the group above treats its object.
class LayoutItem final : public Component {
public:
    /// With a `grow` above 0, its length in a stack is that share of the room that the others leave.
    explicit LayoutItem(float growShare = 0, bool isIgnored = false) : grow(growShare), ignored(isIgnored) {}

    float grow;
    /// It keeps its own place, as a background does.
    bool ignored;
};

struct StackOptions {
    float spacing = 0;
    Insets padding = {};
    Align along = Align::Center;
    Align across = Align::Center;
    /// The children take the stack's whole breadth.
    bool stretch = false;
    /// The stack takes the length of its children.
    bool fitLength = false;
    /// The stack takes the breadth of its broadest child.
    bool fitBreadth = false;
};

/// A row from left to right, or a column from top to bottom.
class Stack final : public LayoutGroup {
public:
    explicit Stack(Axis axis, const StackOptions& stackOptions = {})
        : options(stackOptions), _along(axis == Axis::Horizontal ? 0 : 1), _across(1 - _along) {}

    void Arrange() override;

    StackOptions options;

private:
    void SizeItems(const std::vector<UiRect*>& items);
    Vec2 Measure(const std::vector<UiRect*>& items) const;

    int _along;
    int _across;
};

struct GridOptions {
    Vec2 cell{100, 100};
    int columns = 1;
    Vec2 spacing{0, 0};
    Insets padding = {};
};

/// Equal cells, filled row by row from the top and centred sideways. The grid takes the height of its rows.
class Grid final : public LayoutGroup {
public:
    explicit Grid(const GridOptions& gridOptions) : options(gridOptions) {}

    void Arrange() override;

    GridOptions options;
};

}  // namespace vialto
