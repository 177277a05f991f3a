#pragma once

#include <optional>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"

namespace vialto::game {

enum class NavigationType { Active, Inactive };

/// One of a row of tabs.
class NavigationButton : public Button {
public:
    NavigationType Type() const { return _type; }
    /// Applies the look of `type`, also if that is no change.
    void SetType(NavigationType type) {
        _type = type;
        OnTypeChanged(type);
    }

protected:
    virtual void OnTypeChanged(NavigationType /*newType*/) {}

private:
    NavigationType _type = NavigationType::Inactive;
};

/// A tab whose caption, and whatever else its look lists, shows whether it is the active one.
class ShopTabButton final : public NavigationButton {
public:
    template <class T>
    struct ByType {
        T active;
        T inactive;

        const T& For(NavigationType type) const { return type == NavigationType::Active ? active : inactive; }
    };
    struct Look {
        std::optional<ByType<SpriteRef>> sprite = {};
        /// The face takes the size of its sprite, not that of the tab.
        bool setNative = false;
        std::optional<ByType<Vec2>> position = {};
    };

    ShopTabButton(std::string caption, Look look) : _caption(std::move(caption)), _look(std::move(look)) {}

private:
    void OnCreate() override;
    void OnTypeChanged(NavigationType newType) override;

    std::string _caption;
    Look _look;
    Handle<Image> _image;
    Handle<Label> _text;
};

}  // namespace vialto::game
