#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"

namespace vialto {

/// The keys that edit text or navigate. Characters arrive as text instead.
enum class Key { Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End, PageUp, PageDown, Paste };

/// The state of the pointer and the keyboard for the current frame. The host feeds it between
/// frames; what it feeds shows from the next frame on.
///
/// A frame shows at most one press or release, with the pointer where that happened, so that even
/// a tap shorter than a frame is seen whole.
class Input {
public:
    /// In screen pixels.
    static Vec2 PointerPosition();
    static bool PointerWentDown();
    static bool PointerWentUp();
    static bool PointerIsDown();
    /// Fingers on the screen; a held mouse button counts as one.
    static int TouchCount();

    /// Notches scrolled in this frame; positive y is away from the user.
    static Vec2 Wheel();
    /// The keys pressed or repeated in this frame, in order.
    static const std::vector<Key>& Keys();
    static bool KeyWentDown(Key key);
    /// The UTF-8 text typed in this frame.
    static const std::string& Text();

    /// While off, fingers beyond the first are not counted. On by default.
    static void SetMultiTouchEnabled(bool enabled);

    // For the host.
    static void FeedPointerMove(Vec2 position);
    static void FeedPointerDown(Vec2 position);
    static void FeedPointerUp(Vec2 position);
    static void FeedTouchCount(int fingers);
    static void FeedWheel(Vec2 notches);
    static void FeedKey(Key key);
    static void FeedText(std::string_view text);
};

}  // namespace vialto
