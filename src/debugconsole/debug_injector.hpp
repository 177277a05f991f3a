#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/immortal.hpp"
#include "base/task_tools.hpp"
#include "debugconsole/panel.hpp"

namespace vialto::console {

/// The panels that become tabs of the front end whose contract is `Panel`. The app lists them at start-up.
template <class Panel>
class DebugInjector {
public:
    using Panels = std::vector<std::shared_ptr<Panel>>;

    template <ConcretePanel<Panel>... Types>
    static void Register() {
        (Makers().push_back([] { return std::make_shared<Types>(); }), ...);
    }

    /// Constructs one of each on a worker, and gives them in tab order: by priority, then as they were registered.
    /// Fails if a constructor does.
    static Task<Panels> Discover() {
        return RunInBackground([makers = Makers()] {
            Panels panels;
            for (const Maker& make : makers) panels.push_back(make());
            std::ranges::stable_sort(panels, std::greater(), [](const auto& panel) { return panel->Priority(); });
            return panels;
        });
    }

private:
    using Maker = std::function<std::shared_ptr<Panel>()>;

    static std::vector<Maker>& Makers() {
        static Immortal<std::vector<Maker>> makers;
        return *makers;
    }
};

}  // namespace vialto::console
