#pragma once

#include <optional>
#include <string>

#include "desktop/stand_in.hpp"
#include "platform/command_line.hpp"

namespace vialto::desktop {

/// Takes each line of a file descriptor for a debug command. It looks once a frame and never blocks.
class DesktopCommandLine final : public platform::ICommandLine, public StandIn {
public:
    /// Reads standard input if a person is at the window. The driver has its own use for it.
    explicit DesktopCommandLine(Phone& phone);
    DesktopCommandLine(Phone& phone, std::optional<int> input) : StandIn(phone, "command_line"), _input(input) {}

    void SetHandles(Handler handler) override;

private:
    void ReadWhatIsThere();
    void Deliver();

    std::optional<int> _input;
    Handler _handler;
    std::string _line;
    Subscription _frames;
};

}  // namespace vialto::desktop
