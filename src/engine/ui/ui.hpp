#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "engine/ui/layout.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto {

/// A UI object while a screen is being composed: its main component `T`, and calls to place it that chain. It stands
/// in for its object where a parent is wanted, and turns into a `Handle` to be kept:
///
///     auto card = kit::Card(root).Size(860, 640).At(0, -40);
///     _title = kit::Text(card, "Level 3", theme::kHeading).Size(700, 100).At(Anchor::kTop, 0, -90);
template <class T>
class Ui {
public:
    Ui(T& component) : _component(&component) {}

    T& operator*() const { return *_component; }
    T* operator->() const { return _component; }
    SceneObject& Object() const { return _component->Object(); }
    UiRect& Box() const { return Object().template GetOrAdd<UiRect>(); }

    operator SceneObject&() const { return Object(); }
    operator Handle<SceneObject>() const { return Object(); }
    operator Handle<UiRect>() const { return Box(); }
    template <class Base>
        requires std::derived_from<T, Base> && (!std::same_as<Base, UiRect>)
    operator Handle<Base>() const {
        return Handle<Base>(_component);
    }

    Ui Size(float width, float height) const {
        Box().SetSize({width, height});
        return *this;
    }
    Ui Size(float side) const { return Size(side, side); }

    /// Puts its pivot, at first its centre, at an offset (y up) from an anchor of the parent.
    Ui At(Vec2 anchor, float x = 0, float y = 0) const {
        Box().SetAnchors(anchor, anchor);
        Box().SetAnchoredPosition({x, y});
        return *this;
    }
    Ui At(float x, float y) const { return At(Anchor::kCenter, x, y); }

    /// The point by which it is placed, and around which it grows, scales and turns.
    Ui Pivot(Vec2 pivot) const {
        Box().SetPivot(pivot);
        return *this;
    }

    /// Covers the parent, less `insets`.
    Ui Fill(Insets insets = {}) const {
        Box().Stretch(insets);
        return *this;
    }

    /// A strip of `height` across the parent, along its top, middle or bottom as `anchor` says, moved up by `y`.
    Ui Strip(Vec2 anchor, float height, float y = 0) const {
        Box().Stretch();
        Box().SetAnchors({0, anchor.y}, {1, anchor.y});
        Box().SetPivot({0.5f, anchor.y});
        Box().SetSize({Box().Size().x, height});
        Box().SetAnchoredPosition({0, y});
        return *this;
    }

    /// In a stack: takes this share of the room that the others leave.
    Ui Grow(float share = 1) const { return With<LayoutItem>(share); }
    /// In a layout group: keeps its own place.
    Ui IgnoreLayout() const { return With<LayoutItem>(0.0f, true); }

    Ui Named(std::string name) const {
        Object().SetName(std::move(name));
        return *this;
    }
    Ui Hidden() const {
        Object().SetActive(false);
        return *this;
    }

    /// Adds another component to its object.
    template <class Other, class... Args>
    Ui With(Args&&... args) const {
        Box();
        Object().template Add<Other>(std::forward<Args>(args)...);
        return *this;
    }

    /// For buttons. The listener lives as long as the button, so it may refer to whatever is above that.
    Ui OnClick(std::function<void()> listener) const {
        _component->Clicked.Subscribe(*_component, std::move(listener));
        return *this;
    }

private:
    T* _component;
};

/// A new child of `parent` with a rectangle and a `T`.
template <class T, class... Args>
Ui<T> AddUi(SceneObject& parent, std::string name, Args&&... args) {
    SceneObject& child = parent.AddChild(std::move(name));
    child.Add<UiRect>();
    return child.Add<T>(std::forward<Args>(args)...);
}

}  // namespace vialto
