#pragma once

#include <string>

namespace vialto::platform {

inline constexpr char kPostNotificationsPermission[] = "android.permission.POST_NOTIFICATIONS";

/// Android's runtime permissions. Main thread only.
class IPermissions {
public:
    virtual ~IPermissions() = default;

    virtual bool IsGranted(const std::string& permission) const = 0;
    /// Asks the player. The answer isn't reported.
    virtual void Request(const std::string& permission) = 0;

    /// Starts the native handler that deals with the permission requests of API level 33.
    virtual void StartCompat() = 0;
};

}  // namespace vialto::platform
