#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/button.hpp"

namespace vialto::console {

/// Tabs of which one is selected. That one is not interactable, which is also what makes it look selected.
class TabGroup final : public Mortal {
public:
    using OnSwitch = std::function<void(std::optional<size_t> from, size_t to)>;

    explicit TabGroup(OnSwitch onSwitch) : _onSwitch(std::move(onSwitch)) {}

    void Add(Button& tab) {
        tab.Clicked.Subscribe(*this, [this, index = _tabs.size()] { Select(index); });
        _tabs.emplace_back(tab);
    }

    /// Does nothing if there is no such tab, or if it is selected already.
    void Select(size_t index) {
        if (index >= _tabs.size() || index == _selected) return;
        const std::optional<size_t> previous = std::exchange(_selected, index);
        if (previous) _tabs[*previous]->SetInteractable(true);
        _tabs[index]->SetInteractable(false);
        _onSwitch(previous, index);
    }

    std::optional<size_t> Selected() const { return _selected; }

private:
    OnSwitch _onSwitch;
    std::vector<Handle<Button>> _tabs;
    std::optional<size_t> _selected;
};

}  // namespace vialto::console
