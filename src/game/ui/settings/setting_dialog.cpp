/*
 * Builds a stack of switches, navigation bars and text links, and keeps them in step with the
 * stored settings and the language in force. OnCreate lays out the widgets with no state, and
 * Init, which must follow it, fills them in, hides the bars that don't apply and subscribes to
 * language changes. A switch writes to the archive first and redraws afterwards, while the bars
 * pop the dialog, stack a panel above it or have a new panel pop it once in place. On the home
 * screen the dialog also owns one count of the audio mask, given back in OnTeardown.
 */
#include "game/ui/settings/setting_dialog.hpp"

#include <fmt/core.h>

#include "framework/runtime/n.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/support_settings.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/home/home_controller.hpp"
#include "game/ui/settings/language_dialog.hpp"
#include "game/ui/shop/shop_panel_new.hpp"
#include "localization/global_state.hpp"
#include "localization/locale_components.hpp"
#include "mediation/api/zenit_mediation.hpp"

namespace vialto::game {

namespace {

using LanguageSettings::GetLocalContent;
using localization::GlobalState;
using localization::LocaleText;
using localization::LocalLanguage;

// The two switches share one row: (780 - 20) / 2 = 380 each, and 380 + 20 + 380 fills the width
// again.
constexpr float kRowWidth = 780;
constexpr float kRowGap = 20;
constexpr Color kSettingsColor1 = theme::kTile;
constexpr Color kSettingsColor2 = Color::Rgb(0x545CB4);
constexpr TextStyle kBarText{
    .size = 50, .minScale = 0.6f, .bold = true, .align = Align::Start, .effects = theme::kSoftShadow};

SettingConfig& Config() {
    return GameArchive::Instance().SettingConfig();
}

/// The privacy bar's caption. German's is as short as its neighbours' and is drawn at their size.
float PrivacyFontSize(LocalLanguage language) {
    // Russian alone drops to 45. OnLanguageChanged applies the size anew each time, so it goes
    // back to 50 when the player leaves Russian.
    return language == LocalLanguage::Russian ? 45 : 50;
}

/// The "&" is bound to the first link by a no-break space, so that where the two names take two lines it ends the
/// first rather than starting the second.
std::string TermsLine(LocalLanguage language) {
    // For French and Russian a line break follows the "&", and for the others an empty string,
    // which leaves just the space before the second link.
    const bool needsTwoLines = language == LocalLanguage::French || language == LocalLanguage::Russian;
    return fmt::format(
        "<#49AEFE><u><link=\"01\">{}</link></u></color>\u00A0<#957A63>&</color> {}"
        R"(<#49AEFE><u><link="02">{}</link></u></color>)",
        GetLocalContent("SettingPage_Link_TOS"), needsTwoLines ? "\n" : "", GetLocalContent("SettingPage_Link_PP"));
}

}  // namespace

// Sets the toggle without raising ValueChanged, since the click handlers, which that event calls,
// end up here themselves. The ban mark is the inverse of the switch: shown when off.
void SettingDialog::SwitchRow::Show(bool on) const {
    toggle->SetOnWithoutNotify(on);
    banImage->SetActive(!on);
}

// The card is made with height 0 and takes its length from the stacked rows. Title and close
// button are left out of that layout, and the top padding keeps their space free. The texts of the
// two link labels stay empty until Init calls OnLanguageChanged.
void SettingDialog::OnCreate() {
    BasePanel::OnCreate();
    _homeDimmer = kit::Backdrop(Object()).Hidden();
    const auto [card, title, close] = kit::Dialog(Object(), "", 0);
    title.IgnoreLayout().With<localization::LocaleRichTextBinder>("SettingPageTitle");
    close.IgnoreLayout().OnClick([this] { OnClickClose(); });
    card.With<Stack>(
        Axis::Vertical,
        StackOptions{.spacing = kRowGap, .padding = {.top = kit::kDialogTitleHeight, .bottom = 44}, .fitLength = true});

    const auto switches = kit::Row(kit::Slot(card, "Switches", kRowWidth, 160), {.spacing = kRowGap});
    _sound = AddSwitch(switches, "sound", "sound", &SettingDialog::OnClickSound);
    _vibrate = AddSwitch(switches, "vibration", "vibrate", &SettingDialog::OnClickVibrate);

    _homeBar = AddBar(card, "home", "GeneralTextHome", kSettingsColor1, &SettingDialog::OnHomeClick);
    _shopBar = AddBar(card, "shop", "GeneralTextCollection", kSettingsColor2, &SettingDialog::OnShopClick);
    _languageBar = AddBar(card, "language", "GeneralTextLanguage", kSettingsColor1, &SettingDialog::OnLanguageClick);
    _contactBar = AddBar(card, "mail", "GeneralTextContact", kSettingsColor2, &SettingDialog::OnContactUsClick);
    _privacyBar =
        AddBar(card, "privacy", "SettingPagePrivacySettings", kSettingsColor1, &SettingDialog::OnPrivacySettingClick);

    const auto links = kit::Tile(card, theme::kWell).Size(kRowWidth, 136);
    _termsText = kit::Text(links, "", theme::kFootnote).Fill(Insets::Sides(24, 8));
    _termsText->SetFontSize(38);
    _soundText = kit::Text(card, "", theme::kFootnote).Size(kRowWidth, 56);
    // The links are pieces of text and not buttons, so the whole dialog listens for clicks and
    // OnPointerClick works out which link, if any, was hit.
    Object().Add<PointerTarget>().PointerClicked.Subscribe(*this, [this](Vec2 point) { OnPointerClick(point); });
}

// The ban mark is a child of the symbol and larger than it, 124 against 84, so it covers the
// symbol wherever that is placed. It's handed back with the toggle so that Show can drive both.
SettingDialog::SwitchRow SettingDialog::AddSwitch(SceneObject& parent, std::string name, std::string_view icon,
                                                  void (SettingDialog::*onChanged)(bool)) {
    const auto well = kit::Tile(parent, theme::kWell).Size((kRowWidth - kRowGap) / 2, 160);
    const auto symbol = kit::Icon(well, icon).Size(84).At(-102, 0);
    const auto toggle = kit::ToggleSwitch(well, std::move(name)).At(68, 0);
    toggle->ValueChanged.Subscribe(*this, [this, onChanged](bool value) { (this->*onChanged)(value); });
    return {toggle, kit::Icon(symbol, "ban", Color::Rgb(0xFF5D6C)).Size(124)};
}

// The name serves twice, for the button and for its icon, so changing it changes the picture that
// is looked up. That is also why it isn't moved into the button, while the text key, used once, is
// moved on.
SettingDialog::Bar SettingDialog::AddBar(SceneObject& parent, std::string name, std::string key, Color color,
                                         void (SettingDialog::*onClick)()) {
    const auto button = kit::PlainButton(parent, name).Size(kRowWidth, 128);
    button.OnClick([this, onClick] { (this->*onClick)(); });
    Image& image = button.Object().Add<Image>(kit::Art("ui/rounded"), color);
    kit::Icon(button, name).Size(68).At(Anchor::kLeft, 76, 0);
    kit::Icon(button, "chevron", theme::kSoftInk).Size(48).At(Anchor::kRight, -56, 0);
    return {image, kit::Text<LocaleText>(button, std::move(key), kBarText).Fill({.left = 140, .right = 96})};
}

// Stores _isHome before all else because From(), used in the opening event below, reads it. The
// privacy service may be null; OpenPolicy and OnTeardown both check for that.
void SettingDialog::Init(bool isHome) {
    _isHome = isHome;
    _privacy = nimbra::N::Resolve<nimbra::IPrivacy>();
    _sound.Show(Config().SoundEnable());
    _vibrate.Show(Config().VibrateEnable());
    _homeDimmer->SetActive(isHome);
    // With the home bar gone the shop bar leads the list and takes over its colour, and the next
    // two swap theirs, so that shop, language and contact still alternate.
    if (isHome) {
        _homeBar.image->Object().SetActive(false);
        _shopBar.image->SetColor(kSettingsColor1);
        _languageBar.image->SetColor(kSettingsColor2);
        _contactBar.image->SetColor(kSettingsColor1);
    }
    _privacyBar.image->Object().SetActive(admux::ZenitMediation::Instance().UmpPrivacyOptionsRequired());
    AnalysisManager::SendNormalEvent("settings_pv", {{"from", From()}});

    // The subscription reports later changes only, so the first texts are set by a direct call.
    OnLanguageChanged(GlobalState::Instance().LocaleLanguage());
    // Unlike the widget events, this one is given no owner to tie it to, so OnTeardown has to
    // reset it; the callback holds a bare `this`.
    _languageChanged = GlobalState::Instance().OnLocalLanguageChangedEvent.Subscribe(
        [this](LocalLanguage language) { OnLanguageChanged(language); });
    GameArchive::Instance().DynamicArchive().SetSettingPVCount();
}

// The entrance can end when the dialog is already on its way out. Without the check, the worker
// would be started again after OnExitBegin had stopped it.
void SettingDialog::OnEnterEnd() {
    BasePanel::OnEnterEnd();
    // Once they rest, so that the worker draws beside no arrival.
    if (!IsLeaving()) LanguageDialog::PrepareNames();
}

// Covers a panel opening above this one, the language dialog among them; OnExitBegin and
// OnTeardown cover the dialog's own departure.
void SettingDialog::OnPause() {
    LanguageDialog::StopPreparingNames();
}

void SettingDialog::OnExitBegin() {
    BasePanel::OnExitBegin();
    LanguageDialog::StopPreparingNames();
}

// Lowers the mask here and not in a click handler, so that each way of leaving gives the count
// back exactly once.
void SettingDialog::OnTeardown() {
    LanguageDialog::StopPreparingNames();
    if (_privacy) _privacy->ReleasePrivacyWeb();
    _languageChanged.Reset();
    if (_isHome) --HomeController::AudioMask;
}

// These labels are put together from several pieces in code, so they must be rebuilt for each
// language. The site's name comes from the settings as it is, and only the words before it are
// translated.
void SettingDialog::OnLanguageChanged(LocalLanguage language) {
    _privacyBar.text->SetFontSize(PrivacyFontSize(language));
    _termsText->SetText(TermsLine(language));
    _soundText->SetText(fmt::format(R"({} <u><link="03">{}</link></u>)", GetLocalContent("SettingPage_Link_SoundFrom"),
                                    SupportSettings::Instance().SoundSiteName));
}

// A report that matches the stored value is dropped before the click sound, the write and the
// event, so one real change gives one of each. OnClickVibrate keeps to the same order.
void SettingDialog::OnClickSound(bool value) {
    if (value == Config().SoundEnable()) return;
    AudioManager::Instance().PlayButtonClick();
    Config().SetSoundEnable(value);
    _sound.Show(value);
    ReportSwitch("settings_sound", value);
}

void SettingDialog::OnClickVibrate(bool value) {
    if (value == Config().VibrateEnable()) return;
    AudioManager::Instance().PlayButtonClick();
    Config().SetVibrateEnable(value);
    _vibrate.Show(value);
    ReportSwitch("settings_vibration", value);
}

void SettingDialog::ReportSwitch(const std::string& event, bool value) const {
    AnalysisManager::SendNormalEvent(event, {{"result", value ? "on" : "off"}, {"from", From()}});
}

void SettingDialog::OnClickClose() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().Pop();
}

// The home panel is loaded only from the transfer's callback. The dialog isn't popped here but by
// PopSelf, as the end callback of that push.
void SettingDialog::OnHomeClick() {
    AudioManager::Instance().PlayButtonClick();
    AnalysisManager::SendNormalEvent("home_back_click");
    LifeCircleManager::Instance().TransferIn(*this, [this] { LoadHomePanel(); });
}

void SettingDialog::LoadHomePanel() {
    UIManager::Instance().PushPanel(PanelType::Home, true, {}, PopSelf());
}

// On the home screen the mask is raised for the shop before this dialog's teardown lowers it.
// Starting from the opener's 1, it goes to 2 as the shop begins and back to 1 as the dialog goes,
// so it never touches 0 in between. The callback copies _isHome and so doesn't depend on the
// dialog.
void SettingDialog::OnShopClick() {
    AudioManager::Instance().PlayButtonClick();
    AnalysisManager::SendNormalEvent("settings_shop_click");
    const auto init = [isHome = _isHome](BasePanel& shop) {
        if (isHome) ++HomeController::AudioMask;
        shop.As<ShopPanelNew>().Init(isHome, 0, -1);
    };
    UIManager::Instance().PushPanel(PanelType::SkinShop_New, true, init, PopSelf());
}

// The callback runs when the new panel is already stacked, so it names the panel to pop; a plain
// Pop() would take the newcomer. The handle turns it into a no-op if the dialog has gone by then.
PanelAction SettingDialog::PopSelf() {
    return [self = Handle<BasePanel>(this)](BasePanel&) {
        if (self) UIManager::Instance().Pop(self.Get());
    };
}

// Pushes without PopSelf, so this dialog stays underneath and picks up a confirmed language
// through its subscription.
void SettingDialog::OnLanguageClick() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().PushPanel(PanelType::Language);
}

// The dialog is popped first, and the feedback call after it uses none of its members.
void SettingDialog::OnContactUsClick() {
    AudioManager::Instance().PlayButtonClick();
    AnalysisManager::SendNormalEvent("settings_contact");
    UIManager::Instance().Pop();
    ExternalUtil::OnFeedback(LevelSettings::CurrentNormalLevel(), {});
}

void SettingDialog::OnPrivacySettingClick() {
    admux::ZenitMediation::Instance().ShowUmpPrivacyOptionsForm();
}

// Links are counted from 0 within each label, so 0 means the terms in the first label and the
// sound credit in the second. The ids "01" to "03" in the markup play no part in this.
void SettingDialog::OnPointerClick(Vec2 point) {
    const int termsLink = _termsText->LinkAt(point);
    if (termsLink == 0) OnClickService();
    if (termsLink == 1) OnClickPrivacy();
    if (_soundText->LinkAt(point) == 0) OnClickSoundLink();
}

void SettingDialog::OnClickService() {
    LogUtils::PanelLog("click service");
    OpenPolicy(nimbra::PrivacyAgreementType::TermsOfService, "terms_of_service_click");
}

void SettingDialog::OnClickPrivacy() {
    LogUtils::PanelLog("click privacy");
    OpenPolicy(nimbra::PrivacyAgreementType::PrivacyPolicy, "privacy_policy_click");
}

// The click is reported even when there is no privacy service; the method then returns with the
// banner untouched, as no page would bring it back.
void SettingDialog::OpenPolicy(nimbra::PrivacyAgreementType type, const std::string& event) {
    AudioManager::Instance().PlayButtonClick();
    AnalysisManager::SendNormalEvent(event, {{"click_scene", "settings"}});
    if (!_privacy) return;

    // The banner would lie over the page.
    nimbra::IPrivacyWeb& web = _privacy->OpenPrivacyWeb(type);
    const auto showBanner = [] { AdManager::ShowBanner(); };
    // Closing, agreeing and refusing all bring the banner back. They are subscribed before the
    // banner is hidden, and opening another page replaces the three subscriptions of the last one.
    _policyClosed = {web.OnCloseEvent.Subscribe(showBanner), web.OnAgreeEvent.Subscribe(showBanner),
                     web.OnRefuseEvent.Subscribe(showBanner)};
    AdManager::HideBanner();
}

void SettingDialog::OnClickSoundLink() {
    AudioManager::Instance().PlayButtonClick();
    LogUtils::PanelLog("click sound");
    ExternalUtil::OnOpenUrl(SupportSettings::Instance().SoundPage);
}

}  // namespace vialto::game
