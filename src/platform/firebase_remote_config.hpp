#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include <boost/describe/enum.hpp>

#include "base/clock.hpp"
#include "base/event.hpp"
#include "base/task.hpp"

namespace vialto::platform {

/// Firebase Remote Config. It holds defaults, the values last fetched and the active ones; a read gives the active
/// value, else the default. Main thread only. Its tasks fail with an exception.
class IFirebaseRemoteConfig {
public:
    using Default = std::variant<std::string, int64_t, double, bool>;
    using Defaults = std::map<std::string, Default, std::less<>>;

    /// `StaticValue` is that of an unknown key.
    enum class Source { StaticValue, RemoteValue, DefaultValue };
    BOOST_DESCRIBE_NESTED_ENUM(Source, StaticValue, RemoteValue, DefaultValue)

    struct Value {
        std::string text;
        Source source = Source::StaticValue;
    };

    struct FetchInfo {
        enum class Status { Success, Failure, Pending };
        enum class FailureReason { Invalid, Throttled, Error };

        Status status = Status::Pending;
        FailureReason failureReason = FailureReason::Invalid;
        WallTime fetchTime{};
        WallTime throttledEndTime{};
    };

    /// What a fetch fails with when it was given up rather than went wrong.
    struct FetchCanceled : std::runtime_error {
        FetchCanceled() : runtime_error("The fetch was canceled.") {}
    };

    virtual ~IFirebaseRemoteConfig() = default;

    virtual Task<> SetDefaultsAsync(Defaults defaults) = 0;
    virtual Task<> SetConfigSettingsAsync(std::chrono::milliseconds fetchTimeout,
                                          std::chrono::milliseconds minimumFetchInterval) = 0;

    /// Asks the service, unless what was fetched is younger than `cacheExpiration`. `LastFetch` tells the outcome.
    virtual Task<> FetchAsync(std::chrono::milliseconds cacheExpiration) = 0;
    virtual std::optional<FetchInfo> LastFetch() const = 0;
    /// Makes the fetched values the active ones. False if they already were.
    virtual Task<bool> ActivateAsync() = 0;

    virtual Value GetValue(std::string_view key) const = 0;
    virtual std::map<std::string, Value> AllValues() const = 0;

    /// New values have been fetched and wait to be activated; or, given its name, listening met an error.
    Event<const std::optional<std::string>&> OnConfigUpdateEvent;
};

}  // namespace vialto::platform
