#pragma once

#include <functional>
#include <vector>

#include "base/event.hpp"
#include "base/task.hpp"
#include "framework/runtime/singleton_component.hpp"

namespace vialto::game {

class TransferCover;

/// Counts the wins since the player last left the app.
struct GameActiveInfo {
    int passLevel = 0;
    /// Without a restart, and since the last one.
    int winLevel = 0;
};

/// Turns pauses and returns into the game's events, telling the player's own from those an ad causes, and plays the
/// cover behind which screens change.
class LifeCircleManager final : public nimbra::SingletonComponent<LifeCircleManager> {
public:
    /// Closes the cover, which blocks input until it has opened again.
    void TransferIn();
    /// Closes the cover and calls `onClosed` once, on `OnTransferInEnd`, unless `owner` has died.
    void TransferIn(const Mortal& owner, std::function<void()> onClosed);
    /// Opens the cover, once it has closed. It does nothing to an open cover.
    void TransferOut();
    /// Whether the cover is closing, closed or opening.
    bool IsTransferring() const;

    /// Lets `routine` run for as long as this object lives.
    void DepositFrameStepRoutine(Task<> routine);

    GameActiveInfo ActiveInfo;

    Event<> OnUpdate;
    /// False on every pause and true on every resume, before anything else happens.
    Event<bool> OnFocusEvent;
    /// The player has come back, and not from an ad.
    Event<> OnFocusNoAd;
    Event<> OnQuitEvent;

    Event<> OnTransferInStart;
    Event<> OnTransferInEnd;
    Event<> OnTransferOutStart;
    Event<> OnTransferOutEnd;

protected:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnTeardown() override;

private:
    void OnFrame() override { OnUpdate.Raise(); }
    void OnLeft();
    void OnReturned();

    Handle<TransferCover> _cover;
    std::vector<Task<>> _routines;
};

}  // namespace vialto::game
