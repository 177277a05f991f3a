#pragma once

#include "base/subscription.hpp"
#include "base/task.hpp"
#include "engine/ui/kit/kit.hpp"
#include "framework/analysis/event_parameter.hpp"
#include "game/data/prop_settings.hpp"
#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// Sells extra tubes or undos for coins, or gives them for a rewarded ad. No screen opens it.
class BuyPropDialog final : public BasePanel {
public:
    /// From the push's begin callback. `propType` is `Tube` or `Revoke`, and `goldAmount` the price of them all.
    void Init(PropType propType, int propAmount, int goldAmount);

private:
    void OnCreate() override;
    void OnTeardown() override { _goldReward.Reset(); }

    void OnBuyProp();
    void OnAdProp();
    void OnGoldClick();
    void Close();

    /// False while an earlier purchase or ad is under way.
    bool BeginRewarding(const char* clickWhere);
    Task<> GrantAndLeave(bool isAd);
    int CoinDialogTypeID() const;
    void ReportClick(const char* clickWhere) const;
    nimbra::EventParameters Context() const;

    Handle<Label> _titleText;
    Handle<SceneObject> _propContent;
    Handle<Image> _propIcon;
    Handle<Label> _propAmountText;
    Handle<kit::PushButton> _buyButton;
    Handle<kit::Counter> _cash;

    PropType _propType = PropType::Revoke;
    int _propAmount = 0;
    int _goldAmount = 0;
    bool _rewarding = false;
    Subscription _goldReward;
};

}  // namespace vialto::game
