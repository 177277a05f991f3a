/*
 * Plays the part of a finger and an eye: pointer events go into Input, and UiSurvey tells what can
 * be pressed or read. Frames run after each event, so the game sees a press before its release.
 * Each look takes a new survey, as any frame may change the screen.
 */
#include "support/ui_robot.hpp"

#include <algorithm>
#include <stdexcept>

#include "base/text.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_survey.hpp"
#include "support/frames.hpp"

namespace vialto::test {

void Tap(Vec2 point) {
    PressAndSlide(point, point, 0);
    LetGo();
}

void PressAndSlide(Vec2 from, Vec2 to, int frames) {
    Input::FeedPointerDown(from);
    RunFrames();
    // With 10 frames, frame 3 lies 30% of the way along and frame 10 exactly on `to`. With 0 the
    // loop is skipped, and so is the division.
    for (int frame = 1; frame <= frames; ++frame) {
        Input::FeedPointerMove(glm::mix(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        RunFrames();
    }
}

void LetGo() {
    Input::FeedPointerUp(Input::PointerPosition());
    RunFrames();
}

std::vector<std::string> ButtonNames() {
    std::vector<std::string> names;
    for (const auto& button : UiSurvey::Take().buttons) names.push_back(button.name);
    return names;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const auto& text : UiSurvey::Take().texts) texts.push_back(text.text);
    return texts;
}

bool CanPress(std::string_view button) {
    return std::ranges::count(ButtonNames(), button) > 0;
}

bool CanRead(std::string_view text) {
    return std::ranges::count(VisibleTexts(), text) > 0;
}

void Press(std::string_view button) {
    Tap(PlaceOf(button));
}

Vec2 PlaceOf(std::string_view button) {
    (void)RunUntil([&] { return CanPress(button); }, 8s);  // What can be pressed instead is told below.
    const auto buttons = UiSurvey::Take().buttons;
    // Searched from the back because the frontmost of several buttons with one name comes last.
    const auto found = std::ranges::find(buttons.rbegin(), buttons.rend(), button, &UiSurvey::Control::name);
    if (found == buttons.rend()) {
        throw std::runtime_error("Can't press " + std::string(button) + ", only: " + Join(ButtonNames(), ", "));
    }
    return found->position;
}

}  // namespace vialto::test
