#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/subscription.hpp"
#include "engine/ui/kit/kit.hpp"
#include "framework/consent/privacy.hpp"
#include "game/shell/base_panel.hpp"
#include "localization/local_language.hpp"

namespace vialto::game {

/// The switches for sound and vibration, and the ways to the home screen, shop, languages, support and policies.
class SettingDialog final : public BasePanel {
public:
    /// From the push's begin callback. An opener on the home screen has raised `HomeController::AudioMask`, which the
    /// dialog lowers when it goes.
    void Init(bool isHome);

private:
    struct SwitchRow {
        Handle<Toggle> toggle;
        Handle<SceneObject> banImage;

        void Show(bool on) const;
    };
    struct Bar {
        Handle<Image> image;
        Handle<Label> text;
    };

    void OnCreate() override;
    void OnTeardown() override;
    void OnEnterEnd() override;
    void OnPause() override;
    void OnExitBegin() override;

    SwitchRow AddSwitch(SceneObject& parent, std::string name, std::string_view icon,
                        void (SettingDialog::*onChanged)(bool));
    Bar AddBar(SceneObject& parent, std::string name, std::string key, Color color, void (SettingDialog::*onClick)());
    void OnLanguageChanged(localization::LocalLanguage language);

    void OnClickSound(bool value);
    void OnClickVibrate(bool value);
    void ReportSwitch(const std::string& event, bool value) const;
    const char* From() const { return _isHome ? "home" : "game"; }

    void OnClickClose();
    void OnHomeClick();
    void LoadHomePanel();
    void OnShopClick();
    void OnLanguageClick();
    void OnContactUsClick();
    void OnPrivacySettingClick();
    /// The end callback of a push that takes this dialog's place.
    PanelAction PopSelf();

    void OnPointerClick(Vec2 point);
    void OnClickService();
    void OnClickPrivacy();
    void OnClickSoundLink();
    void OpenPolicy(nimbra::PrivacyAgreementType type, const std::string& event);

    /// The backdrop that all panels share lies behind the home screen.
    Handle<SceneObject> _homeDimmer;
    SwitchRow _sound;
    SwitchRow _vibrate;
    Bar _homeBar;
    Bar _shopBar;
    Bar _languageBar;
    Bar _contactBar;
    Bar _privacyBar;
    Handle<Label> _termsText;
    Handle<Label> _soundText;

    nimbra::IPrivacy* _privacy = nullptr;
    bool _isHome = false;
    Subscription _languageChanged;
    std::array<Subscription, 3> _policyClosed;
};

}  // namespace vialto::game
