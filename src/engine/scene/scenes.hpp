#pragma once

#include <functional>
#include <string>

#include "base/event.hpp"
#include "base/task.hpp"

namespace vialto {

/// The scenes that exist, and the one that is up.
class Scenes {
public:
    /// `build` creates the scene's objects.
    static void Register(const std::string& name, std::function<void()> build);

    /// At the end of the frame, destroys the top objects that aren't kept across scenes and builds `name`. Throws at
    /// once if there is no such scene.
    static Task<> Load(const std::string& name);

    /// Empty before the first load.
    static const std::string& ActiveName();

    /// Raised with a scene's name once it is built.
    static Event<const std::string&>& OnLoadedEvent();

    /// For the frame loop.
    static void FinishPendingLoads();
};

}  // namespace vialto
