#pragma once

#include <vector>

#include "base/subscription.hpp"
#include "engine/ui/kit/controls.hpp"
#include "game/shell/base_panel.hpp"

namespace vialto::game {

class ChestProgress;
class RewardProgress;

/// Ends a won level. Opening it books the win; then the chest bar and the skin bar each take a step, chained by events
/// on the UI bus, and only after them does the button to the next level appear.
class VictoryDialog final : public BasePanel {
public:
    /// Deep, since the coin pill lies over the level's buttons.
    float BackdropAlpha() const override { return 0.95f; }

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnTeardown() override { _listeners.clear(); }

private:
    void RegisterEvents();
    void UpdateText();
    void InitProgress();
    Task<> ShowProgress();
    void StartChestProgress();
    void StartSkinProgress();
    void ShowNextButton();
    void ClickNext();
    static void ClickGold();
    void OnGoldReward();

    bool _showSkinReward = true;
    Handle<Label> _title;
    Handle<UiRect> _card;
    Handle<ChestProgress> _chestProgress;
    Handle<RewardProgress> _rewardProgress;
    Handle<SceneObject> _nextButton;
    Handle<kit::Counter> _wallet;
    std::vector<Subscription> _listeners;
};

}  // namespace vialto::game
