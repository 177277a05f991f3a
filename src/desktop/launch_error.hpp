#pragma once

#include <stdexcept>

namespace vialto::desktop {

/// A reason not to start that the user can put right. The message is one line.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A reason not to start that lies in the command line itself: the program ends with the status of a wrong one.
class CommandLineError : public LaunchError {
public:
    using LaunchError::LaunchError;
};

}  // namespace vialto::desktop
