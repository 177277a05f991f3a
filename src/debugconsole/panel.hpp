#pragma once

#include <concepts>
#include <string>

namespace vialto {
class SceneObject;
}

namespace vialto::console {

/// What the panels of both front ends have in common. A panel may be constructed on a worker, so its constructor
/// builds only plain data; the hooks run on the main thread.
class IPanel {
public:
    virtual ~IPanel() = default;

    /// The caption of its tab or window.
    virtual std::string Title() const = 0;
    /// The tab with the higher one comes first.
    virtual int Priority() const = 0;
    /// Of its content, in the units of its front end.
    virtual int Height() const = 0;

    /// Once, before any other hook.
    virtual void OnInitialized() {}
    /// When it becomes, and stops being, the panel that is shown.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
};

/// A panel of the retained front end.
class IUIDebugPanel : public IPanel {
public:
    /// Whenever it is shown. `parent` is a column of the panel's own: it is the same each time, and keeps what was
    /// built in it.
    virtual void OnCreateView(SceneObject& parent) = 0;
};

/// A panel of the immediate-mode front end.
class IDebugPanel : public IPanel {
public:
    /// Whether the console takes every touch while it is shown, wherever that lands.
    virtual bool InterceptTouchEvent() const { return true; }
    /// In every GUI pass while it is shown.
    virtual void OnDraw() = 0;
};

template <class T, class Panel>
concept ConcretePanel = std::derived_from<T, Panel> && !std::is_abstract_v<T>;

}  // namespace vialto::console
