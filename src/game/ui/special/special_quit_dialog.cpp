/*
 * Builds the confirmation for leaving a special level and reports when it is shown and when it is
 * closed. Quitting goes through `GameController::ClickSpecialQuit`, while the close button pops
 * the panel and leaves the level as it is.
 */
#include "game/ui/special/special_quit_dialog.hpp"

#include "engine/ui/kit/kit.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/language_settings.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {

using LanguageSettings::GetLocalContent;

void SpecialQuitDialog::OnCreate() {
    BasePanel::OnCreate();
    const auto frame = kit::Dialog(Object(), GetLocalContent("General_Text_SpecialLevel"), 1000);
    frame.close.OnClick(Close);
    kit::Picture(frame.card, "special_badge").Size(270, 315).At(0, 150);
    kit::Text(frame.card, GetLocalContent("SpecialPage_Text")).Size(600, 200).At(0, -130);
    // Only the click is passed on. The button sound and the report in `Close` belong to the close
    // button alone, so this path must not rely on them.
    kit::PrimaryButton(frame.card, "quit", GetLocalContent("General_Text_Quit"), kit::Tone::Red)
        .At(Anchor::kBottom, 0, 150)
        .OnClick([] { GameController::Instance()->ClickSpecialQuit(); });
}

void SpecialQuitDialog::OnBegin() {
    AnalysisManager::SendNormalEvent("special_quit_show");
}

void SpecialQuitDialog::Close() {
    AudioManager::Instance().PlayButtonClick();
    UIManager::Instance().Pop();
    AnalysisManager::SendNormalEvent("special_quit_click", {{"result", "close"}, {"is_ad", "false"}});
}

}  // namespace vialto::game
