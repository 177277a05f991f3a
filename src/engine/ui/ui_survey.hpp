#pragma once

#include <string>
#include <vector>

#include "base/event.hpp"
#include "base/geometry.hpp"

namespace vialto {

/// What a player could press and read at this moment, from back to front. For the test driver.
struct UiSurvey {
    struct Control {
        /// The name of a button's object, or "link_" and the id of a link.
        std::string name;
        /// A point at which a tap reaches it, in screen pixels, y up.
        Vec2 position;
    };

    struct Text {
        /// Without tags.
        std::string text;
        bool overflows = false;
        bool hasMissingGlyph = false;
    };

    /// Leaves out what is disabled, covered, scrolled away, shrunk to nothing, faded out, or asleep during a pause.
    std::vector<Control> buttons;
    /// Leaves out what is scrolled away, shrunk to nothing, faded out or behind something opaque.
    std::vector<Text> texts;

    static UiSurvey Take();
    /// Raised last in `Take`, for a GUI outside the canvases to add what it shows.
    static Event<UiSurvey&>& Taken();
};

}  // namespace vialto
