// The settings and loggers of the three packages that report what a player is worth.
#pragma once

#include <string>

#include "framework/logging/logger.hpp"
#include "framework/runtime/settings.hpp"

namespace vialto::nimbra {

/// For a package that can't be switched off: constants hide the switches.
template <class T>
struct AlwaysOnSettings : PackageModuleSettings<T> {
    static constexpr bool AutoInit = true;
    static constexpr bool Enable = true;
    static constexpr bool Debug = false;
};

struct RemoteControllerSetting final : AlwaysOnSettings<RemoteControllerSetting> {
    std::string ToString() const override;

    /// The remote key of the regional block's switches.
    std::string RemoteConfigKey = "lib_ir_block";
    /// The remote key that switches the prediction on.
    std::string ValuePredictKey = "lib_user_value_prediction";
    /// Predictions are requested from day 1 up to the day before this one.
    int ValuePredictCycle = 7;
    /// The prediction service, without a path.
    std::string ValuePredictAddress = "https://predict.vialto.invalid";
    /// For each attempt.
    int ValuePredictTimeoutSeconds = 15;
};
BOOST_DESCRIBE_STRUCT(RemoteControllerSetting, (PackageModuleSettings<RemoteControllerSetting>),
                      (RemoteConfigKey, ValuePredictKey, ValuePredictCycle, ValuePredictAddress,
                       ValuePredictTimeoutSeconds))

/// Remote keys, and the names of files in the data folder.
struct UserValueEventSetting final : AlwaysOnSettings<UserValueEventSetting> {
    std::string RemoteConfigKey = "user_value_event_config";
    std::string UserValueRecordStoragePath = "UserValueRecord";
    std::string UserValueConditionsStoragePath = "UserValueConditions";
    std::string MixRemoteConfigKey = "user_value_iaap_config";
    std::string MixRecordStoragePath = "N_Storage_MixRecord";
    std::string MixConditionsStoragePath = "N_Storage_MixConditions";
    std::string ECpmRemoteConfigKey = "ecpm_event_config";
    std::string ECpmRecordStoragePath = "N_Storage_ECpmRecord";
};
BOOST_DESCRIBE_STRUCT(UserValueEventSetting, (PackageModuleSettings<UserValueEventSetting>),
                      (RemoteConfigKey, UserValueRecordStoragePath, UserValueConditionsStoragePath, MixRemoteConfigKey,
                       MixRecordStoragePath, MixConditionsStoragePath, ECpmRemoteConfigKey, ECpmRecordStoragePath))

struct CoreEventSetting final : AlwaysOnSettings<CoreEventSetting> {
    std::string ToString() const override;

    /// The remote key of the rules, and the "source" of their events.
    std::string RemoteConfigKey = "core_event_config";
    std::string CoreEventRecordStoragePath = "CoreEventRecord";
    std::string CoreEventConditionsStoragePath = "CoreEventConditions";
};
BOOST_DESCRIBE_STRUCT(CoreEventSetting, (PackageModuleSettings<CoreEventSetting>),
                      (RemoteConfigKey, CoreEventRecordStoragePath, CoreEventConditionsStoragePath))

// Each logger keeps the mask that its settings had at its first use.

struct RemoteControllerLogger {
    static const Logger& Instance();
};

struct UserValueEventLogger {
    static const Logger& Instance();
};

struct CoreEventLogger {
    static const Logger& Instance();
};

}  // namespace vialto::nimbra
