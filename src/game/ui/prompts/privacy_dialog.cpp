#include "game/ui/prompts/privacy_dialog.hpp"

#include <utility>

#include "base/text.hpp"
#include "engine/ui/kit/kit.hpp"
#include "framework/consent/privacy.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {
namespace {

using LanguageSettings::GetLocalContent;

/// The translations only underline their links.
std::string WithColoredLinks(std::string_view text) {
    return ReplaceAll(ReplaceAll(text, "<u>", "<" + theme::kLinkInk.ToHex() + "><u>"), "</u>", "</u></color>");
}

}  // namespace

void PrivacyDialog::Init(nimbra::IPrivacy* privacy, std::function<void()> onComplete) {
    _privacy = privacy;
    _onComplete = std::move(onComplete);
}

void PrivacyDialog::OnCreate() {
    BasePanel::OnCreate();
    const auto [card, title, close] = kit::Dialog(Object(), GetLocalContent("PrivacyPage_Title"), 1130);
    close.Hidden();
    card.At(0, 110);  // Over the whole logo of the loading screen.
    kit::Picture(card, "shield").At(0, 235);
    _privacyContent = kit::Text(card, WithColoredLinks(GetLocalContent("PrivacyPage_Text"))).Size(760, 360).At(0, -105);
    kit::PrimaryButton(card, "accept", GetLocalContent("PrivacyPage_Button"))
        .Size(720, 170)
        .At(Anchor::kBottom, 0, 155)
        .OnClick([this] { OnAccept(); });
    Object().Add<PointerTarget>().PointerClicked.Subscribe(*this, [this](Vec2 point) { OnPointerClick(point); });
}

void PrivacyDialog::OnTeardown() {
    if (_privacy) _privacy->ReleasePrivacyWeb();
}

void PrivacyDialog::OnAccept() {
    AudioManager::Instance().PlayButtonClick();
    if (_privacy) _privacy->SetPrivacyIsRefused(false);
    GameArchive::Instance().UserConfig().SetPassWelcome(true);
    if (_onComplete) _onComplete();
    AnalysisManager::SendNormalEvent("privacy_click");
    UIManager::Instance().Pop(this);
}

void PrivacyDialog::OnPointerClick(Vec2 point) {
    using enum nimbra::PrivacyAgreementType;
    const int link = _privacyContent->LinkAt(point);
    if (link != 0 && link != 1) return;
    AnalysisManager::SendNormalEvent(link == 0 ? "terms_of_service_click" : "privacy_policy_click",
                                     {{"click_scene", "welcome"}});
    if (_privacy) _privacy->OpenPrivacyWeb(link == 0 ? TermsOfService : PrivacyPolicy);
}

}  // namespace vialto::game
