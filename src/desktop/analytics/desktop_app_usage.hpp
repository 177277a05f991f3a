#pragma once

#include <optional>
#include <vector>

#include "desktop/stand_in.hpp"
#include "platform/app_usage.hpp"

namespace vialto::desktop {

/// Answers from the phone's own facts. A call that is silent or failing answers that it doesn't know.
class DesktopAppUsage final : public platform::IAppUsage, public StandIn {
public:
    explicit DesktopAppUsage(Phone& phone) : StandIn(phone, "app_usage") {}

    int GetAppVersionCode() override;
    std::string GetDeviceId() override;
    std::string GetDeviceAdId() override;
    std::int64_t GetFirstInstallTime() override;
    std::int64_t GetLastUpdateTime() override;
    std::int64_t GetUserFirstTouchTimestamp() override;

private:
    template <class T>
    T Tell(std::string_view call, T fact) const;
};

/// Reports the network shortly after an observer registers, and whenever an edit of the device file changes it.
class DesktopNetworkMonitor final : public platform::INetworkMonitor, public StandIn {
public:
    explicit DesktopNetworkMonitor(Phone& phone);

    void Register(std::function<void(std::string)> observer) override;

private:
    void ReportSoon();

    std::vector<std::function<void(std::string)>> _observers;
    std::optional<std::string> _reported;
};

}  // namespace vialto::desktop
