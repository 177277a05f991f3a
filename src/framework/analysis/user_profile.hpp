#pragma once

#include <cstdint>
#include <string>

#include <boost/describe.hpp>

namespace vialto::nimbra {

/// What analytics remembers of this install. The field names are the stored keys; times are UTC milliseconds.
struct UserProfile {
    /// The profile of a first open, happening now.
    static UserProfile GetDefault();

    /// True only while the very version of the first open, name and code, is still running.
    bool IsNewUser() const;
    std::string ToString() const;

    friend bool operator==(const UserProfile&, const UserProfile&) = default;

    int activeDays = -1;               ///< Distinct UTC days with a launch.
    std::int64_t lastActiveDays = -1;  ///< The last of them, counted from 1970.
    std::int64_t firstOpenTime = 0;
    std::string firstInstallVersion;
    int firstInstallVersionCode = -1;
    int lastInstallVersionCode = -1;  ///< Before the latest update.
    std::string lastInstallVersionName;
    std::int64_t firstInstallTime = 0;
    std::string currentVersion = "Unknown";
    int currentVersionCode = 0;
    std::int64_t firebaseUserFirstTouchTimestamp = 0;
    bool reportedAdvertising = false;  ///< "lib_user_identified" has been sent.
};
BOOST_DESCRIBE_STRUCT(UserProfile, (),
                      (activeDays, lastActiveDays, firstOpenTime, firstInstallVersion, firstInstallVersionCode,
                       lastInstallVersionCode, lastInstallVersionName, firstInstallTime, currentVersion,
                       currentVersionCode, firebaseUserFirstTouchTimestamp, reportedAdvertising))

}  // namespace vialto::nimbra
