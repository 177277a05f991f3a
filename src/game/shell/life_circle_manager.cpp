/*
 * Sorts each pause and resume by the shared flag GameSettings::IsAdPause, and reports, counts and
 * raises events accordingly. The flag is read on leaving and cleared on return, so one ad accounts
 * for one pair of pause and resume. The rest drives the cover that hides scene changes, and holds
 * deposited routines until teardown stops them.
 */
#include "game/shell/life_circle_manager.hpp"

#include <memory>
#include <utility>

#include "base/format.hpp"
#include "engine/ui/canvas.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/game_settings.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/log_utils.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/tool_panels.hpp"
#include "game/shell/transfer_cover.hpp"

namespace vialto::game {
namespace {

bool IsInClassicLevel() {
    return LevelInPlay::IsEntered() && !AdManager::InHome && LevelInPlay::LevelMode() == LevelMode::Classic;
}

}  // namespace

void LifeCircleManager::OnCreate() {
    SingletonComponent::OnCreate();
    // The base's step can leave this object dead, and then it must not build a cover.
    if (!IsAlive()) return;
    SceneObject& canvas = Object().AddChild("TransferCover");
    canvas.Add<Canvas>(CanvasOrder::kCover);
    _cover = canvas.Add<TransferCover>(*this);
}

void LifeCircleManager::TransferIn() {
    _cover->Close();
}

void LifeCircleManager::TransferIn(const Mortal& owner, std::function<void()> onClosed) {
    // The handler shares its own subscription, so that it can end it at the first close and not
    // run again on later transfers.
    const auto once = std::make_shared<Subscription>();
    *once = OnTransferInEnd.Subscribe([once, life = owner.Life(), onClosed = std::move(onClosed)] {
        once->Reset();
        if (life.IsAlive()) onClosed();
    });
    // Only now, with the handler in place, so that the end of this close cannot be missed.
    TransferIn();
}

void LifeCircleManager::TransferOut() {
    _cover->Open();
}

bool LifeCircleManager::IsTransferring() const {
    return _cover && _cover->IsCovering();
}

void LifeCircleManager::DepositFrameStepRoutine(Task<> routine) {
    // Finished routines are dropped at each deposit, so the list doesn't grow with every routine
    // ever handed in.
    std::erase_if(_routines, [](const Task<>& task) { return !task.IsRunning(); });
    _routines.push_back(std::move(routine));
}

void LifeCircleManager::OnPause(bool paused) {
    OnFocusEvent.Raise(!paused);
    LogUtils::ToolLog("on focus - " + ToText(!paused));
    if (paused) {
        OnLeft();
    } else {
        OnReturned();
    }
    GameArchive::Instance().AnalysisArchive().SaveArchives();
}

void LifeCircleManager::OnLeft() {
    // The flag stays set here, because OnReturned still needs it to recognise the return from the
    // ad.
    if (GameSettings::IsAdPause) return LogUtils::ApplicationLog("pause in ad");
    AnalysisManager::SendNormalEvent("app_quit");
    ActiveInfo = {};
    LogUtils::ApplicationLog("pause no ad");
}

void LifeCircleManager::OnReturned() {
    // Reads and clears the flag in one step. Left set, it would make the player's next own pause
    // look like an ad's.
    if (std::exchange(GameSettings::IsAdPause, false)) {
        LogUtils::ApplicationLog("focus in ad");
    } else {
        AnalysisManager::SendNormalEvent("app_open", {{"open_scene", "icon"}});
        LogUtils::ApplicationLog("focus no ad");
        OnFocusNoAd.Raise();
    }
    // Counted after an ad too, unlike app_open and OnFocusNoAd.
    if (IsInClassicLevel()) GameArchive::Instance().DynamicArchive().AddAppContinueCountInLevel();
}

void LifeCircleManager::OnQuit() {
    if (IsInClassicLevel()) GameArchive::Instance().DynamicArchive().AddAppQuitCountInLevel();
    OnQuitEvent.Raise();
}

void LifeCircleManager::OnTeardown() {
    for (const Task<>& routine : _routines) routine.Stop();
}

}  // namespace vialto::game
