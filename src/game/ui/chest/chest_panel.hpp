#pragma once

#include <functional>
#include <vector>

#include "engine/ui/kit/controls.hpp"
#include "game/data/prop_settings.hpp"
#include "game/shell/base_panel.hpp"

namespace vialto {
class Animator;
class Image;
}  // namespace vialto

namespace vialto::game {

class ChestRewardBar;
class MultiColumn;

/// The chest of every eighth win. It opens by itself and offers its prize, doubled for a video. Once that is claimed
/// it closes and posts `StartVictorySkinProgress`. The prize pays one of the profile's unclaimed chests.
class ChestPanel final : public BasePanel {
public:
    /// For a chest that an earlier run left unclaimed, offered at a level's start: no victory waits below it, and the
    /// level's entry waits for it (`LevelHandler::OperationCount`), which its close ends.
    void OfferOwed() { _owed = true; }

protected:
    void OnCreate() override;
    void OnBegin() override;

private:
    void BuildButtons();
    void Animate(Image& chest, SceneObject& halo);
    void InitReward();
    ChestRewardBar& CreateChestRewardBar(PropType type, int amount, SceneObject& parent, bool autoAdd);
    void ActiveBox();
    void ShowRewards();

    /// False if a claim is already under way.
    bool BeginClaim(int multiple);
    void OnNormalClaim();
    void OnAdClaim();
    void OnAdReward();
    void OnAdFailed();
    void DoExtraReward(SceneObject& start, ChestRewardBar& target, std::function<void()> completion);
    Task<> GetRewardAndClose(bool isAd);
    /// Gives the landing of the prize's flight.
    Task<> Grant(ChestRewardBar& reward, bool isAd);

    void SendChestOpen() const;
    void SendChestReward() const;

    /// The variant in which the video's factor is the one under a sweeping pointer. No player is in it.
    static constexpr bool kIsExpB = false;

    int _multiple = 1;
    bool _rewarding = false;
    bool _owed = false;
    std::vector<Handle<ChestRewardBar>> _activeRewards;
    Handle<ChestRewardBar> _goldReward;

    Handle<SceneObject> _boxGroup;
    /// The open chest drawn unseen until the chest opens.
    Handle<Image> _openChestAhead;
    Handle<SceneObject> _rewardParent;
    Handle<SceneObject> _buttons;
    Handle<kit::PushButton> _adClaimButton;
    Handle<MultiColumn> _multiColumn;
    Handle<kit::Counter> _wallet;
    Handle<Animator> _animator;
};

}  // namespace vialto::game
