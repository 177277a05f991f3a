#pragma once

#include <optional>
#include <string>

#include "base/task.hpp"

namespace vialto::platform {

/// Main thread only.
class IFirebaseInstallations {
public:
    virtual ~IFirebaseInstallations() = default;

    /// The id of this installation, which stays until the app's data is cleared; nothing if it could not be had.
    virtual Task<std::optional<std::string>> GetIdAsync() = 0;
};

}  // namespace vialto::platform
