/*
 * Holds the loader's three pieces of work: experiments, remote config and the game's own data. The
 * first two finish at once if their service isn't registered, while a failure to read the data
 * asks the game to quit. The data is read in the background and then handed to the catalogs.
 */
#include "game/shell/loading/load_modules.hpp"

#include <memory>
#include <utility>

#include "base/task_tools.hpp"
#include "engine/assets/assets.hpp"
#include "engine/scene/frame_loop.hpp"
#include "framework/experiment/experiment.hpp"
#include "framework/remoteconfig/remote_config.hpp"
#include "framework/runtime/n.hpp"
#include "game/data/delay_util.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "game/data/game_assets.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/shop_settings.hpp"
#include "game/data/simple_level_exp_manager.hpp"
#include "game/shell/loading/launch_record.hpp"
#include "game/shell/render_settings.hpp"

namespace vialto::game {
namespace {

constexpr Seconds kFetchTimeout = 3s;

void HandToCatalogs(GameAssets& assets) {
    SimpleLevelExpManager::Instance().Init();
    LevelSettings::LoadLevelAssets(std::move(assets.levelAssets_B));
    DynamicLevelManager::Instance().LoadLevelAssets(std::move(assets.dynamicLevelAssets));
    // The shop's catalog must be filled before InitSkins, which otherwise finds no skins and keeps
    // whatever is worn.
    RenderSettings::LoadSpriteAssets(&assets.renderAssets);
    ShopSettings::LoadShopAssets(&assets.shopAssets);
    InitSkins();  // A stored skin may be one that the catalog lacks.
}

}  // namespace

Task<> ExperimentLoadModule::LoadLogic() {
    if (auto* experiments = nimbra::GameContext::Resolve<nimbra::IGroupExperiment>()) co_await experiments->InitTask();
}

Task<> RemoteConfigModule::LoadWithFrameStepRoutine() {
    auto* config = nimbra::N::Resolve<nimbra::IRemoteConfig>();
    if (!config) co_return;
    // Waits for the fetch for 3 s at most, so that a slow network cannot hold up the start.
    co_await TaskTimeoutRequest(config->GetFetchResultAsync(nimbra::RemoteSource::Firebase), kFetchTimeout).Wait();
}

Task<> DataLoadModule::LoadWithFrameStepRoutine() {
    // The folder is looked up here, before the work moves to the background, and the lambda
    // carries its own copy.
    const auto read = [folder = Assets::Folder()] { return std::make_shared<GameAssets>(GameAssets::Load(folder)); };
    try {
        HandToCatalogs(*co_await RunInBackground(read));
    } catch (const std::exception& error) {
        FrameLoop::RequestQuit(std::string("Cannot load the game's data: ") + error.what());
        // Thrown on after the request to quit, so that this load ends as failed and not as
        // complete.
        throw;
    }
}

}  // namespace vialto::game
