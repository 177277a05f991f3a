#include "game/ui/prompts/score_guide_dialog.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/ui/kit/kit.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/support_settings.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {
namespace {

constexpr int kBestScore = 5;
/// The face that asks, before there is a score.
constexpr int kHopefulFace = 4;

}  // namespace

void ScoreGuideDialog::OnCreate() {
    BasePanel::OnCreate();
    kit::Backdrop(Object());
    const auto [card, title, close] = kit::Dialog(Object(), LanguageSettings::GetLocalContent("RatingPage_Title"), 980);
    close.OnClick([this] { OnCloseClick(); });
    _faceImage = kit::Picture(card, SpriteRef()).Size(260).At(0, 150);
    BuildStars(card);
    _submitButton = kit::IconButton(card, "submit", "star", kit::Tone::Green)
                        .Size(480, 170)
                        .At(Anchor::kBottom, 0, 155)
                        .OnClick([this] { OnSubmitClick(); });
    ShowScore();
}

void ScoreGuideDialog::BuildStars(SceneObject& card) {
    const auto row = kit::Row(card).At(0, -100).Size(800, 160);
    for (int score = 1; score <= kBestScore; ++score) {
        const auto star = AddUi<Button>(row, fmt::format("star_{}", score)).Size(152, 160);
        star->PointerEntered.Subscribe(*this, [this, score] { SetScore(score); });
        kit::Icon(star, "star", theme::kWell).Size(146);
        _stars.push_back(kit::Picture(star, "star_gold").Size(144).Hidden().With<kit::PopIn>());
    }
}

void ScoreGuideDialog::OnBegin() {
    AnalysisManager::SendNormalEvent("rating_guide_pv");
}

void ScoreGuideDialog::SetScore(int score) {
    if (std::exchange(_score, score) != score) ShowScore();
}

void ScoreGuideDialog::ShowScore() {
    _faceImage->SetSprite(kit::Art(fmt::format("ui/faces/{}", _score == 0 ? kHopefulFace : _score)));
    for (int i = 0; i < kBestScore; ++i) _stars[static_cast<size_t>(i)]->SetActive(i < _score);
    _submitButton->SetGray(_score == 0);
    _submitButton->SetIcon(kit::IconArt(_score == 0 ? "star" : _score == kBestScore ? "thumb" : "feedback"));
}

void ScoreGuideDialog::OnSubmitClick() {
    AudioManager::Instance().PlayButtonClick();
    AnalysisManager::SendNormalEvent("rating_guide_click", {{"result", _score}});
    if (_score == 0) return;

    if (!_focus) _focus = LifeCircleManager::Instance().OnFocusEvent.Subscribe([this](bool) { OnReFocus(); });
    // No app comes to the front then, so nothing else would close the prompt.
    if (!_noApp) _noApp = ExternalUtil::NoAppEvent().Subscribe([this] { OnReFocus(); });
    UserConfig& user = GameArchive::Instance().UserConfig();
    if (_score == kBestScore) {
        user.SetScoreGuide();
        ExternalUtil::OnOpenUrl(SupportSettings::Instance().StorePage);
    } else {
        ExternalUtil::OnFeedback(user.MaxNormalLevel(), "");
    }
}

void ScoreGuideDialog::OnCloseClick() {
    AudioManager::Instance().PlayButtonClick();
    _focus.Reset();
    _noApp.Reset();
    UIManager::Instance().Pop(this);
}

void ScoreGuideDialog::OnReFocus() {
    LogUtils::PanelLog(Object().Name() + " in focus, try to pop");
    _focus.Reset();
    _noApp.Reset();
    UIManager::Instance().Pop(this);
}

}  // namespace vialto::game
