#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/analysis/statistics_provider.hpp"
#include "framework/analysis/user_profile.hpp"
#include "framework/archive/object_archive.hpp"
#include "framework/runtime/package_service.hpp"
#include "framework/valueevents/remote/remote_controller.hpp"
#include "framework/valueevents/remote/value_predict_records.hpp"
#include "platform/http.hpp"

namespace vialto::nimbra {

/// In a new player's first days, tells the prediction service once a day what they have done, and keeps the weights
/// that it answers with. The last ones stay in use for good.
class ValuePredictService final : public HostedService<RemoteController, IValuePredictService>,
                                  public IValuePredictService {
public:
    using HostedService::HostedService;

    bool Enable() const override { return true; }
    /// Completes once it is known whether weights are handed out. If the start fails they aren't, which holds up
    /// nobody, so this never fails.
    Task<> InitTask() override;

    const IReportConfig* GetCoreEventConfig(std::string_view eventKey) const override;
    const IReportConfig* GetAdValueDelegate(std::string_view eventKey) const override;
    const IReportConfig* GetMixValueDelegate(std::string_view eventKey) const override;

private:
    enum class CheckResult {
        Ignore,   ///< Hand out the stored weights.
        Disable,  ///< Hand out none.
        Enable,   ///< Hand them out, and ask for new ones.
    };

    Task<> OnInitializing() override;
    Task<> LoadAndCheck();
    Task<CheckResult> CheckValuePredictState(UserProfile userProfile, int predictDays);
    CheckResult CheckDay(const ValuePredictRecord& record, int predictDays) const;

    Task<> Start(IStatisticsProvider* statistics, int64_t firstOpenTime, int predictDays,
                 std::vector<std::string> eventNames);
    Task<> Post(platform::HttpRequest request, int predictDays);
    Task<> TakeReply(std::string text, int predictDays);

    Task<> UpdateRemoteConfig();
    Task<> OnRemoteConfigChanged();
    std::optional<ValuePredictCondition> GetConditionRemote() const;
    ValuePredictCondition GetConditionLatest() const;

    const IReportConfig* Find(EventWeights::List EventWeights::* list, std::string_view eventKey) const;

    std::shared_ptr<IJsonArchive<ValuePredictRecord>> _storage;
    std::shared_ptr<IJsonArchive<ValuePredictCondition>> _remoteConfigStorage;
    std::vector<std::string> _eventNames;
    bool _enablePredictFunc = false;
    Subscription _configChanged;
};

}  // namespace vialto::nimbra
