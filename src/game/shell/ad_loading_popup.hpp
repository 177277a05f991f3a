#pragma once

#include <functional>

#include "base/task.hpp"
#include "engine/scene/component.hpp"

namespace vialto {
class Label;
}

namespace vialto::game {

/// Covers the screen, and blocks input, while a fullscreen ad is on its way. Callbacks may be empty.
class AdLoadingPopup final : public Component {
public:
    /// After 1100 ms it counts as showing and calls back, unless `Hide` or another `Show` comes first.
    void Show(std::function<void()> callback);
    /// Goes at once; 10 ms later it stops counting as showing and calls back.
    void Hide(std::function<void()> callback);

    bool Showing() const { return _showing; }
    /// From `Show` until `Hide`, while it hides the screen and takes its taps.
    bool Covers() const;

private:
    void OnCreate() override;
    Task<> BecomeShowing(std::function<void()> callback);
    Task<> BecomeHidden(std::function<void()> callback);

    Handle<SceneObject> _content;
    Handle<Label> _description;
    Task<> _pendingShow;
    bool _showing = false;
};

}  // namespace vialto::game
