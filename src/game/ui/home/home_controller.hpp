#pragma once

#include "engine/ui/label.hpp"
#include "game/shell/base_panel.hpp"

namespace vialto::game {

/// The home screen: the way into the newest level, the settings and the shop.
class HomeController final : public BasePanel {
public:
    /// How many dialogs opened from here are still open; each takes itself off at its teardown. The home sounds play
    /// only while there is none.
    static inline int AudioMask = 0;

protected:
    void OnCreate() override;
    void OnBegin() override;
    void OnTeardown() override;

private:
    void Animate(SceneObject& logo, SceneObject& tubes, SceneObject& play);
    void OnLanguageChanged();
    void OnSettingClick();
    void OnShopClick();
    void OnPlayClick();
    void ToGame();

    static void EnterAudio();
    static void LoopAudio();

    Handle<Label> _levelText;
};

}  // namespace vialto::game
