#pragma once

#include <cstdint>

#include "base/task.hpp"
#include "framework/analysis/user_profile.hpp"

namespace vialto::nimbra {

struct DateTimes {
    /// Today's UTC date, in days since 1970.
    static std::int64_t GetNowDays();
};

/// Keeps the stored `UserProfile`. Main thread only.
class ProfileEditor {
public:
    /// Loads the profile and counts this launch in it. True on the first open.
    static Task<bool> Initialize();

    /// The profile itself, to be changed before `Save`; null until it is loaded.
    static UserProfile* Find();
    static Task<> Save();

    /// A copy; before the load, that of a first open.
    static UserProfile GetProfile();

    static bool IsNewUser(const UserProfile& profile);
};

}  // namespace vialto::nimbra
