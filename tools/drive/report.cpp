#include "report.hpp"

#include <cmath>

#include "base/clock.hpp"
#include "base/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/ui_survey.hpp"

namespace vialto::drive {
namespace {

Json At(Vec2 screenPoint, Json thing) {
    const Vec2 point = Flipped(screenPoint);
    thing["x"] = std::lround(point.x);
    thing["y"] = std::lround(point.y);
    return thing;
}

void AddControls(Json& report) {
    const UiSurvey survey = UiSurvey::Take();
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
        {"level", nullptr},
        {"state", nullptr},
        {"tubes", Json::array()},
        {"buttons", Json::array()},
        {"texts", Json::array()},
    };
    AddControls(report);
    return report;
}

Vec2 Flipped(Vec2 point) {
    return {point.x, Screen::Size().y - point.y};
}

}  // namespace vialto::drive
