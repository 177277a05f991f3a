#pragma once

#include <map>
#include <string>

#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/firebase_remote_config.hpp"

namespace vialto::desktop {

/// Serves "remote_config" of the device file, and sends a real-time update when that changes. What was fetched and
/// activated is kept between launches.
class DesktopRemoteConfig final : public platform::IFirebaseRemoteConfig, public StandIn {
public:
    explicit DesktopRemoteConfig(Phone& phone);

    Task<> SetDefaultsAsync(Defaults defaults) override;
    Task<> SetConfigSettingsAsync(std::chrono::milliseconds fetchTimeout,
                                  std::chrono::milliseconds minimumFetchInterval) override;
    Task<> FetchAsync(std::chrono::milliseconds cacheExpiration) override;
    std::optional<FetchInfo> LastFetch() const override { return _lastFetch; }
    Task<bool> ActivateAsync() override;

    Value GetValue(std::string_view key) const override;
    std::map<std::string, Value> AllValues() const override;

private:
    using Texts = std::map<std::string, std::string, std::less<>>;

    struct Stored {
        Texts fetched;
        Texts active;
        /// Since 1970; absent until a fetch has succeeded.
        std::optional<std::chrono::microseconds> fetch_time;

        BOOST_DESCRIBE_CLASS(Stored, (), (fetched, active, fetch_time), (), ())
    };

    /// Ends when the call is answered, and fails if it is to fail.
    Task<> Reply(std::string call) const;
    Texts Served() const;
    bool IsYoungerThan(std::chrono::milliseconds age) const;
    void Download();
    void OnDeviceChanged();

    StateFile _file;
    Stored _stored;
    Texts _defaults;
    /// What was served when the last update went out, or at launch.
    Texts _announced;
    FetchInfo _lastFetch;
    std::chrono::milliseconds _fetchTimeout = std::chrono::minutes(1);
};

}  // namespace vialto::desktop
