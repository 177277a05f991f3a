/*
 * Holds the settings of the notifications package: one struct for each back-end, one for a
 * reminder by weekday and time, and the module's struct that gathers them. `BOOST_DESCRIBE_STRUCT`
 * lists the members by hand, so a field added to a struct must be added to its list too, or code
 * that walks the description won't see it.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {
namespace notifications {

struct FirebaseSetting final : PackageServiceSettings<FirebaseSetting> {};
// The empty last list says that the struct adds no fields; what it has comes from the base named
// before it.
BOOST_DESCRIBE_STRUCT(FirebaseSetting, (PackageServiceSettings<FirebaseSetting>), ())

struct AndroidSetting final : PackageServiceSettings<AndroidSetting> {
    /// Whether to ask for the permission at start.
    bool authOnLaunch = false;
};
BOOST_DESCRIBE_STRUCT(AndroidSetting, (PackageServiceSettings<AndroidSetting>), (authOnLaunch))

struct AppleSetting final : PackageServiceSettings<AppleSetting> {
    bool authOnLaunch = false;
    bool releaseEnvForAps = false;
};
BOOST_DESCRIBE_STRUCT(AppleSetting, (PackageServiceSettings<AppleSetting>), (authOnLaunch, releaseEnvForAps))

struct NotificationTask {
    /// From Sunday, 0.
    int WeekDay = 0;
    int Hour = 0;
    int Minute = 0;
    std::string Title;
    std::string Content;
};
BOOST_DESCRIBE_STRUCT(NotificationTask, (), (WeekDay, Hour, Minute, Title, Content))

}  // namespace notifications

struct NotificationsSetting final : PackageModuleSettings<NotificationsSetting> {
    // The types are written with their namespace because each member has its type's name, which
    // inside this struct then means the member.
    notifications::FirebaseSetting FirebaseSetting;
    notifications::AndroidSetting AndroidSetting;

    // The rest is not read on Android, where the game schedules its reminders itself.
    notifications::AppleSetting AppleSetting;
    bool ActiveAndroidTask = true;
    bool ActiveAppleTask = true;
    std::vector<notifications::NotificationTask> Tasks;
};
BOOST_DESCRIBE_STRUCT(NotificationsSetting, (PackageModuleSettings<NotificationsSetting>),
                      (FirebaseSetting, AndroidSetting, AppleSetting, ActiveAndroidTask, ActiveAppleTask, Tasks))

}  // namespace vialto::nimbra
