/*
 * Plays a level's opening ribbon from entry to closing. The texts and effects are built once,
 * while the caption is read anew on each entry. A single tween sequence then carries the run: it
 * drops the ribbon in, holds it, sends it out below and finally pops the panel and posts the
 * event.
 */
#include "game/ui/banners/start_banner.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/tween/tween.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {

void StartBanner::OnCreate() {
    constexpr TextStyle kStyle{.size = 104, .minScale = 0.5f, .bold = true, .effects = theme::kDeepShadow};
    CreateShown();
    // Stars, ribbon and caption all hang under this slot, so moving it alone moves them together.
    const auto content = kit::Slot(Object(), "Content", 1080, 300);
    _starParticle = Effect(content, "banner_stars");
    _levelText = kit::Text(kit::Picture(content, "ribbon"), "", kStyle).Size(800, 140).At(0, 14);
    _bannerContent = content;
}

void StartBanner::Enter(PanelType type, PanelAction begin, PanelAction end) {
    UpdateText();
    BasePanel::Enter(type, std::move(begin), std::move(end));
    // Comes after the base class's Enter, so that this sibling order is the one set last.
    Object().SetAsFirstSibling();
    EnterAnim();
}

void StartBanner::UpdateText() {
    using LanguageSettings::GetLocalContent;
    _levelText->SetText(LevelInPlay::LevelMode() == LevelMode::Special
                            ? GetLocalContent("General_Text_Start")
                            : fmt::format("{} {}", GetLocalContent("General_Text_Level"), LevelInPlay::LevelIndex()));
}

// Falls from 1152 to 22 below the middle, settles at 0, rests, then drops to -1304. The steps add
// up to 200 + 300 + 500 + 300 = 1300 ms before Close runs.
void StartBanner::EnterAnim() {
    constexpr float kAbove = 1152;
    constexpr float kOvershoot = -22;
    constexpr float kBelow = -1304;
    UiRect& ribbon = *_bannerContent;
    ribbon.SetAnchoredPosition({0, kAbove});
    Tween::Sequence(ribbon)
        .AppendCallback([this] { EnterAudio(); })
        .Append(Tween::MoveY(ribbon, kOvershoot, 200ms))
        .Append(Tween::MoveY(ribbon, 0, 300ms))
        .AppendInterval(500ms)
        .AppendCallback(ExitAudio)
        .Append(Tween::MoveY(ribbon, kBelow, 300ms))
        .OnComplete([this] { Close(); });
}

void StartBanner::EnterAudio() {
    AudioManager::Instance().LoadAndPlayEffect("Banner_in");
    _starParticle->Play();
}

void StartBanner::ExitAudio() {
    AudioManager::Instance().LoadAndPlayEffect("Banner_out");
}

// Reads no member after the pop, and posts only then, so listeners hear of the end once the pop
// has been asked for.
void StartBanner::Close() {
    UIManager::Instance().Pop(this);
    UIEventHandler::Instance().PostEvent(UIEventID::EndStartBanner);
}

}  // namespace vialto::game
