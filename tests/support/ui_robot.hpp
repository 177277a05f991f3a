// Working the UI as a player does: through the real input path, and only on what can be seen and reached.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"

namespace vialto::test {

/// Points are screen pixels, y up. Each of these runs the frames that it takes.
void Tap(Vec2 point);
/// Holds the pointer down at `from` and slides it to `to` over `frames`, without letting go.
void PressAndSlide(Vec2 from, Vec2 to, int frames = 10);
void LetGo();

std::vector<std::string> ButtonNames();
std::vector<std::string> VisibleTexts();
bool CanPress(std::string_view button);
/// Whether a visible text reads exactly so.
bool CanRead(std::string_view text);

/// Taps the frontmost button of that name, waiting a few seconds for it. Throws if it can't be pressed by then.
void Press(std::string_view button);
/// Where the frontmost button of that name is tapped, waiting a few seconds for it. Throws if it can't be pressed by
/// then.
Vec2 PlaceOf(std::string_view button);

}  // namespace vialto::test
