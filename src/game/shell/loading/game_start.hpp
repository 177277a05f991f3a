#pragma once

#include <memory>

#include "base/subscription.hpp"
#include "base/task.hpp"
#include "engine/scene/component.hpp"

namespace vialto::nimbra {
class ModuleLoader;
}

namespace vialto::game {

class BasePanel;
class IAdTool;
class LoadingScreen;

/// The first scene. It sets up the profile, asks for consent while that is open, loads the game behind a bar, starts
/// the ad placement, and hands over to the scene "Game" behind the cover.
class GameStart final : public Component {
public:
    explicit GameStart(std::shared_ptr<IAdTool> adTool);
    ~GameStart() override;

private:
    void OnCreate() override;
    void OnBegin() override { StartUp(); }

    Task<> StartUp();
    void InitLibraries();
    void InitLoadModule();
    void InAppLogic();
    void HandlePrivacy();
    /// Once: later calls do nothing.
    void ToLoading();
    void StartLoader();
    Task<> LoadTween();
    void OnLoaded();
    void InitGameScene();

    std::shared_ptr<IAdTool> _adTool;
    Handle<LoadingScreen> _screen;
    std::unique_ptr<nimbra::ModuleLoader> _loader;
    Subscription _sentEvents;
    bool _loadComplete = false;
    bool _askingConsent = false;
    bool _loadingStarted = false;
};

}  // namespace vialto::game
