#pragma once

#include <functional>
#include <string_view>

namespace vialto::platform {

/// Debug command lines that a tester sends to the running app.
class ICommandLine {
public:
    /// Answers whether the command was known. It may be called on any thread.
    using Handler = std::function<bool(std::string_view command)>;

    virtual ~ICommandLine() = default;

    /// From now on each line that arrives is passed to `handler`, once.
    virtual void SetHandles(Handler handler) = 0;
};

}  // namespace vialto::platform
