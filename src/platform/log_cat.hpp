#pragma once

#include <string_view>

namespace vialto::platform {

/// The phone's system log. Callable from any thread.
class ILogCat {
public:
    virtual ~ILogCat() = default;

    /// `priority` runs from 2 (verbose) to 7 (assert).
    virtual void Println(int priority, std::string_view tag, std::string_view message) = 0;
};

}  // namespace vialto::platform
