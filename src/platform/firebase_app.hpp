#pragma once

#include "base/task.hpp"

namespace vialto::platform {

/// What all Firebase services stand on. Main thread only.
class IFirebaseApp {
public:
    virtual ~IFirebaseApp() = default;

    /// True if the phone has all that Firebase needs.
    virtual Task<bool> CheckDependenciesAsync() = 0;
    /// Asks the phone to install or update what is missing.
    virtual Task<> FixDependenciesAsync() = 0;
};

}  // namespace vialto::platform
