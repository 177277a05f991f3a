/*
 * Polls an input once a frame and hands its lines to the handler. SetHandles starts the polling if
 * there is an input; ReadWhatIsThere collects characters in _line across frames, and Deliver
 * empties it. At the end of the input the polling stops.
 */
#include "desktop/command_line/desktop_command_line.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>
#include <utility>

#include "engine/scene/frame_loop.hpp"

namespace vialto::desktop {
namespace {

constexpr size_t kLongestLine = 4096;

bool CanRead(int input) {
    // A background job that read its terminal would be suspended.
    if (const pid_t foreground = tcgetpgrp(input); foreground != -1 && foreground != getpgrp()) return false;
    pollfd request{.fd = input, .events = POLLIN};
    // A zero timeout returns at once. A closed pipe counts as readable too, which lets the read
    // see the end.
    return poll(&request, 1, 0) > 0;
}

}  // namespace

DesktopCommandLine::DesktopCommandLine(Phone& phone)
    : DesktopCommandLine(phone, phone.setup.attended ? std::optional(STDIN_FILENO) : std::nullopt) {}

void DesktopCommandLine::SetHandles(Handler handler) {
    Record("set_handles");
    _handler = std::move(handler);
    if (_input) _frames = FrameLoop::On(FramePhase::Input).Subscribe([this] { ReadWhatIsThere(); });
}

void DesktopCommandLine::ReadWhatIsThere() {
    if (!CanRead(*_input)) return;
    std::array<char, kLongestLine> buffer{};
    const ssize_t count = read(*_input, buffer.data(), buffer.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (count <= 0) {
        // The input has ended or failed for good. Its last line may lack a newline, so what is
        // left is delivered.
        _frames.Reset();
        if (!_line.empty()) Deliver();
        return;
    }
    for (const char character : std::span(buffer).first(static_cast<size_t>(count))) {
        if (character == '\n') {
            Deliver();
        } else if (_line.size() < kLongestLine) {
            // Characters past the limit are dropped up to the newline: a line of 5000 arrives as
            // its first 4096.
            _line += character;
        }
    }
}

void DesktopCommandLine::Deliver() {
    const std::string command = std::exchange(_line, {});
    const bool handled = _handler(command);
    Record("command", {{"line", command}, {"handled", handled}});
}

}  // namespace vialto::desktop
