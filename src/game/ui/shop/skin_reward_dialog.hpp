#pragma once

#include "engine/ui/kit/kit.hpp"
#include "game/shell/base_panel.hpp"
#include "game/ui/shop/skin_kind.hpp"
#include "game/ui/tools/held_atlas.hpp"

namespace vialto::game {

/// Offers a newly unlocked skin to be worn now, for free or for a rewarded ad, or put off. Its one answer lowers
/// `LevelHandler::OperationCount`, which the opener has raised.
class SkinRewardDialog final : public BasePanel {
public:
    /// From the push's begin callback. `typeID` is the skin's page in the shop. A free skin is owned from here on,
    /// whatever the answer. Throws `std::out_of_range` if there is no such skin.
    void Init(int typeID, int itemID);

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnTeardown() override { _icons.Release(); }

    void SetIcon();
    void ChangeButtonState();
    void OnClaim();
    void OnSkip();
    void UnlockAndUsingSkin(bool isAd);
    /// False if the offer had been answered already.
    bool Answer();
    void Close();

    SkinDeal Deal() const { return {*_kind, _shopAsset->index, "reward"}; }
    void ReportClick(const char* button) const;

    Handle<UiRect> _rewardItem;
    /// All but the card, which leaves in its own way.
    Handle<CanvasGroup> _surroundings;
    Handle<kit::PushButton> _claimButton;
    Handle<SceneObject> _adIcon;

    const SkinKind* _kind = nullptr;
    const ShopAsset* _shopAsset = nullptr;
    HeldAtlas _icons;
    bool _answered = false;
};

}  // namespace vialto::game
