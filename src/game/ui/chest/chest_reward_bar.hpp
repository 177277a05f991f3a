#pragma once

#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_particles.hpp"
#include "game/data/prop_settings.hpp"

namespace vialto::game {

/// One prize of the chest: its picture and its amount. The prefab "Item/ChestReward".
class ChestRewardBar final : public UiComponent {
public:
    /// An amount of 0 shows the picture alone.
    void Init(PropType type, int amount);
    void MultiAmount(int multiple);

    PropType Type() const { return _type; }
    int Amount() const { return _normalAmount * _multiple; }

    void Show();
    void Hide() { Object().SetActive(false); }
    void MultiParticle() { _starParticle->Play(); }

protected:
    void OnCreate() override;

private:
    void UpdateAmount();

    PropType _type = PropType::Gold;
    int _normalAmount = 0;
    int _multiple = 1;
    Handle<Image> _propIcon;
    Handle<Label> _propAmount;
    Handle<UiParticles> _flashParticle;
    Handle<UiParticles> _starParticle;
};

}  // namespace vialto::game
