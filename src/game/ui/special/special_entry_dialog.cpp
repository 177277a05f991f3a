/*
 * Builds the offer of a special level around a pulsing badge and hands the choice to the
 * `GameController`. Neither button pops the dialog itself: `ToSpecial` or `ToNext` takes over from
 * here. The handlers are static because they use nothing of the dialog.
 */
#include "game/ui/special/special_entry_dialog.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/data/language_settings.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {

using LanguageSettings::GetLocalContent;

void SpecialEntryDialog::OnCreate() {
    FadeBasePanel::OnCreate();
    kit::Backdrop(Object());
    Halo(Object(), 1100).At(0, 130);
    const auto badge = kit::Picture(Object(), "special_badge").Size(500, 584).At(0, 80);
    // Swells by 5% in 900ms and shrinks back in another 900ms, so one full pulse takes 1.8
    // seconds.
    Tween::Scale(badge, 1.05f, 900ms).Ease(Ease::InOutSine).Loop(Tween::kForever, LoopType::Yoyo);
    kit::Text(Object(), GetLocalContent("General_Text_SpecialLevel"), theme::kDisplay).Size(920, 220).At(0, 570);
    kit::PrimaryButton(Object(), "play", GetLocalContent("General_Text_Play")).At(0, -410).OnClick(ClickPlay);
    kit::TextButton(Object(), "skip", GetLocalContent("General_Text_Skip")).At(0, -590).OnClick(ClickSkip);
}

void SpecialEntryDialog::ClickPlay() {
    AudioManager::Instance().PlayButtonClick();
    // Dereferenced without a check, so a game controller must exist while this dialog is open.
    GameController::Instance()->ToSpecial();
}

void SpecialEntryDialog::ClickSkip() {
    AudioManager::Instance().PlayButtonClick();
    GameController::Instance()->ToNext();
}

}  // namespace vialto::game
