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
    /// After 1100 ms it counts as showing, unless `Hide` or another `Show` came meanwhile, and calls back in any
    /// case: an ad waits for that call before it shows, and a later call must not leave it waiting for ever.
    void Show(std::function<void()> callback);
    /// Goes at once; 10 ms later it stops counting as showing and calls back.
    void Hide(std::function<void()> callback);

    bool Showing() const { return _showing; }
    /// From `Show` until `Hide`, while it hides the screen and takes its taps.
    bool Covers() const;

private:
    void OnCreate() override;
    Task<> BecomeShowing(int call, std::function<void()> callback);
    Task<> BecomeHidden(int call, std::function<void()> callback);

    Handle<SceneObject> _content;
    Handle<Label> _description;
    int _calls = 0;  // Counts `Show` and `Hide`, so that only the latest decides whether it is showing.
    bool _showing = false;
};

}  // namespace vialto::game
