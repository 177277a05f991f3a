#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace vialto {
class Button;
class Label;
class Stack;
}  // namespace vialto

namespace vialto::console {

/// Base of every surface of the retained console. It gives its object a canvas in front of the game, which outlives
/// scenes and pauses.
class DebugBridge : public Component {
public:
    /// All of the canvas in portrait; a strip down its middle in landscape.
    UiRect& Root() const { return *_root; }

protected:
    /// A window that is as high as what is put into it.
    struct WindowLayout {
        /// A column, which starts with the title bar.
        Handle<Stack> mainContent;
        Handle<Label> title;
        Handle<Button> close;
    };

    /// Of two surfaces, that with the higher order is in front; of equals, the newer.
    explicit DebugBridge(int sortOrder) : _sortOrder(sortOrder) {}

    /// Builds the surface under `Root`.
    virtual void OnInitialize() = 0;

    WindowLayout CreateWindowLayout(SceneObject& parent, Color background) const;
    /// The column for a panel's content: of its height, or as much of that as the screen has room for.
    Ui<Stack> CreatePanelArea(const WindowLayout& window, int height) const;
    /// Lets the window wobble in. It can't be closed meanwhile.
    static void DoEnterAnimation(const WindowLayout& window);

private:
    void OnCreate() final;
    void UpdateOrientation();

    int _sortOrder;
    Handle<UiRect> _root;
};

}  // namespace vialto::console
