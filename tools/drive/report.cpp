/*
 * Builds the driver's answer from the live game without changing it or running a frame. Report
 * lays out every key with a null or an empty list, then the Add functions fill in what exists at
 * that moment, so a reader finds the same keys on any screen. Positions pass through At, which
 * turns engine points into the driver's.
 */
#include "report.hpp"

#include <cmath>

#include "base/clock.hpp"
#include "base/enum_names.hpp"
#include "base/log.hpp"
#include "desktop/ad_plugin/sample_ads.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_survey.hpp"
#include "game/puzzle/board/board.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::drive {
namespace {

Json At(Vec2 screenPoint, Json thing) {
    // Engine points count from the bottom, so y is flipped, then both are rounded to whole pixels.
    const Vec2 point = Flipped(screenPoint);
    thing["x"] = std::lround(point.x);
    thing["y"] = std::lround(point.y);
    return thing;
}

void AddBoard(Json& report) {
    const game::GameController* controller = game::GameController::Instance();
    // Outside a level the keys keep their nulls and "tubes" stays empty.
    if (!controller || !game::GameController::IsEnteredGame()) return;
    report["level"] = game::GameController::LevelIndex();
    report["mode"] = EnumName(game::GameController::LevelMode());
    report["state"] = EnumName(controller->State());
    report["height"] = controller->MaxSize();
    if (controller->IsEntering()) report["arriving"].push_back("board");
    const game::Board& board = controller->GetBoard();
    for (const auto& tube : board.Tubes()) {
        // Cut to the number of balls, so the length of "balls" tells how full the tube is, against
        // "size" for how many it can hold.
        const std::string balls = tube->GetSituationString().substr(0, tube->Size());
        Json seen = At(board.ScreenPointOf(*tube), {{"balls", balls}, {"size", tube->MaxSize()}});
        // Present only on the selected tube; the others have no such key, rather than a false one.
        if (tube.Get() == board.Selected()) seen["lifted"] = true;
        report["tubes"].push_back(std::move(seen));
    }
}

void AddPanels(Json& report) {
    // Three sources are joined here: panels still loading, those on the stack, and those exiting.
    // A stacked panel that is preparing or leaving is named in "panels" and again in "arriving" or
    // "leaving", so "panels" alone does not tell that a panel can be tapped.
    for (const game::PanelType type : game::UIManager::Instance().LoadingPanels()) {
        report["arriving"].push_back(EnumName(type));
    }
    for (const game::BasePanel* panel : game::UIManager::Instance().AllPanelStack()) {
        report["panels"].push_back(EnumName(panel->Type()));
        if (panel->IsPreparing()) report["arriving"].push_back(EnumName(panel->Type()));
        if (panel->IsLeaving()) report["leaving"].push_back(EnumName(panel->Type()));
    }
    for (const game::BasePanel* panel : game::UIManager::Instance().ExitingPanels()) {
        report["leaving"].push_back(EnumName(panel->Type()));
    }
}

/// What lies over the game's own screens and keeps taps from them: the sheet behind which screens change, the overlay
/// that waits for a fullscreen ad, and the ad itself.
void AddCovers(Json& report) {
    using game::LifeCircleManager;
    if (LifeCircleManager::Exists() && LifeCircleManager::Instance().IsTransferring()) {
        report["covers"].push_back("transfer");
    }
    if (game::UIManager::Instance().IsAdLoadingUp()) report["covers"].push_back("ad_loading");
    for (const Canvas* canvas : Canvas::All()) {
        if (canvas->Object().IsActiveInHierarchy() && canvas->Object().Get<desktop::SampleFullscreenAd>()) {
            report["covers"].push_back("fullscreen_ad");
            // One entry is enough, however many such canvases are active.
            break;
        }
    }
}

void AddControls(Json& report) {
    const UiSurvey survey = UiSurvey::Take();
    // The survey's order is kept, so of two buttons with the same name the later one is in front.
    for (const UiSurvey::Control& button : survey.buttons) {
        report["buttons"].push_back(At(button.position, {{"name", button.name}}));
    }
    for (const UiSurvey::Text& text : survey.texts) report["texts"].push_back(text.text);
}

}  // namespace

Json Report() {
    Json report = {
        {"time", std::round(Clock::RealTime() / 1ms) / 1000},
        {"errors", Log::ExceptionCount()},
        {"scene", Scenes::ActiveName()},
        {"panels", Json::array()},
        {"leaving", Json::array()},
        {"arriving", Json::array()},
        {"covers", Json::array()},
        {"level", nullptr},
        {"mode", nullptr},
        {"state", nullptr},
        {"height", nullptr},
        {"tubes", Json::array()},
        {"buttons", Json::array()},
        {"texts", Json::array()},
    };
    AddPanels(report);
    AddCovers(report);
    AddBoard(report);
    AddControls(report);
    return report;
}

// Its own inverse, so it serves both ways: on a screen 960 high, 100 becomes 860 and 860 becomes
// 100. It reads the current screen size, so points have to be flipped anew after a resize.
Vec2 Flipped(Vec2 point) {
    return {point.x, Screen::Size().y - point.y};
}

}  // namespace vialto::drive
