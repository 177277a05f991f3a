#pragma once

#include <boost/describe/enum.hpp>
#include <functional>
#include <optional>

#include "base/subscription.hpp"
#include "base/task.hpp"
#include "game/data/singleton.hpp"

namespace vialto::game {

/// Changes between whole scenes, and has `UIManager` forget its panels at each change. The shipped game needs none of
/// this: start-up loads "Game" itself, and every later screen is a panel of that scene.
class SceneController final : public Singleton<SceneController> {
public:
    /// Each stands for the scene of its name.
    enum class Scenes { Test, Start, Home, Game };
    BOOST_DESCRIBE_NESTED_ENUM(Scenes, Test, Start, Home, Game)

    Scenes CurrentScene() const { return _current; }

    /// `onComplete`, which may be empty, runs once the scene is up.
    void LoadScene(Scenes scene, std::function<void()> onComplete = {});

    /// Gets a scene ready without showing it, unless a load is still under way or held.
    void TryLoadScene(Scenes scene);
    /// Lets the held load go ahead, and records `scene` as the current one.
    void ActiveScene(Scenes scene);

private:
    friend Singleton;
    SceneController();

    Scenes _current = Scenes::Test;
    std::optional<Scenes> _held;
    Task<> _load;
    Subscription _sceneChanged;
};

}  // namespace vialto::game
