#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vialto::admux {

/// The library's end of the command channel to and from the native plug-in. A command is an address such as
/// kx://cmd/change_placement_request_state?placement_id=p1&state=0. Main thread only.
class CommandBridge {
public:
    using Reply = std::optional<std::string>;

    /// A probe that either side answers with itself.
    static constexpr char kCommandLoopback[] = "loopback";

    virtual ~CommandBridge() = default;

    /// Ignores what it doesn't know. Throws `std::invalid_argument` for a monitor mode that doesn't exist and, in test
    /// mode, for analytics events that can't be read.
    static Reply ExecuteCmdFromNative(const std::string& command);

    Reply SendCmdToNative(const std::string& command);
    /// By way of the native side.
    Reply SendCmdToApp(const std::string& command);

    // Both count UTF-16 units, and give as much as there is.
    static std::string GetRange(std::string_view text, size_t startIndex, size_t endIndex);
    static std::string GetLastNChars(std::string_view text, size_t n);

protected:
    /// Without a native side only the probe is answered.
    virtual Reply OnSendCmdToNative(const std::string& command);
    virtual Reply OnSendCmdToApp(const std::string& command);
};

class CommandBridgeImpl final : public CommandBridge {
private:
    Reply OnSendCmdToNative(const std::string& command) override;
    Reply OnSendCmdToApp(const std::string& command) override;
};

}  // namespace vialto::admux
