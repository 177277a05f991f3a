// The two bars of the victory dialog.
#pragma once

#include <string>

#include "engine/ui/kit/controls.hpp"
#include "engine/ui/ui_particles.hpp"
#include "game/ui/tools/held_atlas.hpp"

namespace vialto::game {

struct ShopAsset;

/// A bar that one win moves one step towards the prize at its end.
class VictoryBar : public UiComponent {
public:
    /// Reads the progress and shows it as it was before this win.
    virtual void Init() = 0;
    /// Plays the step.
    void DoProgress();

protected:
    explicit VictoryBar(theme::Tone tone) : _tone(tone) {}

    void OnCreate() override;
    /// As the step begins, beside the bar's own sparkle.
    virtual void OnFillStarts() {}
    virtual void OnFilled() = 0;

    /// The bar runs from `first` to `target`, and stands at `current`.
    void SetProgress(int first, int current, int target);
    bool ReachesTarget() const { return _current + 1 == _target; }
    Image& Prize() const { return *_prize; }

private:
    float ShareAt(int count) const;
    void ShowShare(float share);
    void ShowCount(int count);

    theme::Tone _tone;
    int _first = 0;
    int _current = 0;
    int _target = 1;
    Handle<kit::Bar> _bar;
    Handle<Image> _prize;
    Handle<UiParticles> _progressEffect;
};

/// Counts wins towards the level chest, which it opens when full. Otherwise it posts `StartVictorySkinProgress`.
class ChestProgress final : public VictoryBar {
public:
    ChestProgress() : VictoryBar(theme::Tone::Gold) {}

    /// Also counts the win in the profile, and the chest that it fills as owed until the chest panel pays it.
    void Init() override;

private:
    void OnFilled() override;
};

/// Counts levels towards the next skin that a level unlocks, then posts `EndVictoryGroup`.
class RewardProgress final : public VictoryBar {
public:
    /// The first skin that unlocks above the level just won, or null.
    static const ShopAsset* NextSkin();

    RewardProgress() : VictoryBar(theme::Tone::Blue) {}

    /// There must be a next skin.
    void Init() override;

private:
    void OnCreate() override;
    void OnTeardown() override { _spriteAtlas.Release(); }
    void OnFillStarts() override;
    void OnFilled() override;
    void SetIcon(const std::string& atlasName, std::string spriteKey);

    Handle<Label> _description;
    Handle<UiParticles> _rewardEffect;
    HeldAtlas _spriteAtlas;
};

}  // namespace vialto::game
