#pragma once

#include <stdexcept>

namespace vialto::desktop {

/// A reason not to start that the user can put right. The message is one line.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vialto::desktop
