#include "framework/valueevents/remote/value_predict_service.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/archive/archives.hpp"
#include "framework/valueevents/remote/remote_utility.hpp"
#include "framework/valueevents/required_package.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

constexpr Seconds kFetchPatience = 30s;
constexpr Seconds kRetryDelay = 5s;
constexpr int kAttempts = 3;
constexpr char kRequestFailed[] = "请求价值预测权重失败:";

std::vector<std::string> Distinct(const std::vector<std::string>& names) {
    std::vector<std::string> distinct;
    for (const std::string& name : names) {
        if (std::ranges::count(distinct, name) == 0) distinct.push_back(name);
    }
    return distinct;
}

/// One object for each complete day.
Task<Json> CountByDay(IStatisticsProvider* statistics, int64_t firstOpenTime, int days,
                      std::vector<std::string> eventNames) {
    Json counted = Json::array();
    for (int day = 0; day < days; ++day) {
        const auto counts =
            co_await statistics->QueryEventsCount(eventNames, DateUtility::GetStartTimestamp(firstOpenTime, day),
                                                  DateUtility::GetEndTimestamp(firstOpenTime, day));
        Json fields = Json::object();
        for (const auto& [name, count] : counts) fields[name] = count;
        counted.push_back({{"day_diff", day}, {"custom_event_fields", std::move(fields)}});
    }
    co_return counted;
}

platform::HttpRequest RequestFor(const RemoteControllerSetting& settings, int predictDays, Json events) {
    const platform::AppFacts& app = platform::Get<platform::IDevice>().App();
    const Json body = {{"pkg", app.id},
                       {"platform", "android"},
                       {"version", app.version},
                       {"predict_day", predictDays},
                       {"uid", ToJson(ApplicationExtension::GetClientId())},
                       {"fo_country", CultureInfoUtility::GetCountryCode()},
                       {"events", std::move(events)}};
    return {.method = platform::HttpMethod::Post,
            .url = settings.ValuePredictAddress + "/predict/" + app.id,
            .headers = {{"Content-Type", "application/json; charset=utf-8"}, {"cache-control", "no-cache"}},
            .body = DumpJson(body),
            .timeout = std::chrono::seconds(settings.ValuePredictTimeoutSeconds)};
}

}  // namespace

Task<> ValuePredictService::InitTask() {
    return IgnoreResult(InitOutcome());
}

const IReportConfig* ValuePredictService::GetCoreEventConfig(std::string_view eventKey) const {
    return Find(&EventWeights::CoreEventConfig, eventKey);
}

const IReportConfig* ValuePredictService::GetAdValueDelegate(std::string_view eventKey) const {
    return Find(&EventWeights::UserValueEventConfig, eventKey);
}

const IReportConfig* ValuePredictService::GetMixValueDelegate(std::string_view eventKey) const {
    return Find(&EventWeights::UserValueIaapConfig, eventKey);
}

const IReportConfig* ValuePredictService::Find(EventWeights::List EventWeights::* list,
                                               std::string_view eventKey) const {
    const ValuePredictRecord* record = _enablePredictFunc ? _storage->MemoryValue() : nullptr;
    if (!record || !(record->*list)) return nullptr;
    const std::vector<EventConfig>& configs = *(record->*list);
    const auto found = std::ranges::find(configs, eventKey, &EventConfig::eventKey);
    return found == configs.end() ? nullptr : &*found;
}

Task<> ValuePredictService::OnInitializing() {
    try {
        co_await LoadAndCheck();
    } catch (...) {
        _enablePredictFunc = false;
        Log(MessageOf(std::current_exception()), LogLevel::Error);
        SetStatus(Status::InitializeFailed);
    }
    if (_remoteConfigStorage) UpdateRemoteConfig();
}

Task<> ValuePredictService::LoadAndCheck() {
    _remoteConfigStorage = co_await Archives::GetJsonArchiveAsync<ValuePredictCondition>("RemoteValuePredictCondition");
    IAnalysis& analysis = RequiredPackage<IAnalysis>();
    co_await analysis.InitTask();
    const UserProfile profile = analysis.GetUserProfile();
    const int predictDays = DateUtility::GetPredictDay(profile.firstOpenTime);
    co_await RemoteUtility::WaitForCompletionTimeout(kFetchPatience);
    _storage = co_await Archives::GetJsonArchiveAsync<ValuePredictRecord>("ValuePredictRecord");

    const CheckResult result = co_await CheckValuePredictState(profile, predictDays);
    _enablePredictFunc = result != CheckResult::Disable;
    SetStatus(Status::Initialized);
    if (result != CheckResult::Enable) co_return;

    IStatisticsProvider& statistics = analysis.GetStatisticsProvider();
    co_await statistics.WaitForCompletion();
    Start(&statistics, profile.firstOpenTime, predictDays, _eventNames);
}

Task<ValuePredictService::CheckResult> ValuePredictService::CheckValuePredictState(UserProfile userProfile,
                                                                                   int predictDays) {
    const ValuePredictCondition latest = GetConditionLatest();
    if (!_storage->MemoryValue()) _storage->SetValue({});
    ValuePredictRecord& record = *_storage->MemoryValue();

    const bool decidedNow = record.Support == PredictSupport::Undecided;
    if (decidedNow) record.Support = userProfile.IsNewUser() ? PredictSupport::TakesPart : PredictSupport::Excluded;
    if (record.Support != PredictSupport::TakesPart) {
        Log("当前用户不是该功能版本开始的新增用户，禁用预测功能", LogLevel::Debug);
        co_return CheckResult::Disable;
    }

    if (!latest.Enable()) Log("当前价值预测功能已禁用或未配置", LogLevel::Debug);
    const CheckResult result = latest.Enable() ? CheckDay(record, predictDays) : CheckResult::Disable;
    if (result == CheckResult::Enable) {
        _eventNames = Distinct(latest.custom_events.value_or(std::vector<std::string>()));
    } else if (decidedNow) {
        co_await Settled(_storage->Save());
    }
    co_return result;
}

ValuePredictService::CheckResult ValuePredictService::CheckDay(const ValuePredictRecord& record,
                                                               int predictDays) const {
    const int cycle = MainModule().Settings().ValuePredictCycle;
    if (predictDays <= 0) {
        Log(fmt::format("当前为第{}天，当天不上报", predictDays), LogLevel::Debug);
    } else if (predictDays >= cycle) {
        Log(fmt::format("当前为第{}天，超过最大窗口期：{}", predictDays, cycle), LogLevel::Debug);
    } else if (predictDays == record.PredictDay && record.Status) {
        Log(fmt::format("当前为第{}天，当天已上报过，当日不再上报", predictDays), LogLevel::Debug);
    } else {
        return CheckResult::Enable;
    }
    return CheckResult::Ignore;
}

Task<> ValuePredictService::Start(IStatisticsProvider* statistics, int64_t firstOpenTime, int predictDays,
                                  std::vector<std::string> eventNames) {
    Log("开始上报获取价值预测权重", LogLevel::Info);
    try {
        Json events = co_await CountByDay(statistics, firstOpenTime, predictDays, std::move(eventNames));
        const platform::HttpRequest request = RequestFor(MainModule().Settings(), predictDays, std::move(events));
        Log("requestBody:" + request.body, LogLevel::Debug);
        co_await Post(request, predictDays);
    } catch (...) {
        Log(kRequestFailed + MessageOf(std::current_exception()), LogLevel::Error);
    }
}

/// Any reply ends the attempts. Its HTTP status doesn't count: the service tells of failure in the body.
Task<> ValuePredictService::Post(platform::HttpRequest request, int predictDays) {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const platform::HttpResponse response = co_await platform::Get<platform::IHttpClient>().SendAsync(request);
        if (response.Answered()) co_return co_await TakeReply(response.body, predictDays);

        Log(kRequestFailed + response.errorText, LogLevel::Error);
        const bool mayPass =
            NetworkUtility::AnalyzeNetworkFailure(response) != NetworkUtility::NetworkFailureType::Unknown;
        if (mayPass && attempt < kAttempts) co_await Sleep(kRetryDelay);
    }
}

Task<> ValuePredictService::TakeReply(std::string text, int predictDays) {
    const std::optional<ValuePredictResponse> response = ValuePredictResponse::FromJson(text);
    if (!response) {
        Log("接口返回数据失败：" + text, LogLevel::Warn);
    } else if (!response->Success) {
        Log(fmt::format("接口返回数据失败：code:{},msg:{}", response->Code, response->Message), LogLevel::Warn);
    } else {
        ValuePredictRecord& record = *_storage->MemoryValue();
        static_cast<EventWeights&>(record) = response->Weights;
        record.Status = true;
        record.PredictDay = predictDays;
        co_await Settled(_storage->Save());
        Log("投放价值预测上报成功：" + text, LogLevel::Debug);
    }
}

Task<> ValuePredictService::UpdateRemoteConfig() {
    if (co_await RemoteUtility::WaitForCompletion() == FetchResult::Success) OnRemoteConfigChanged();
    _configChanged = RemoteUtility::ConfigChangedEvent().Subscribe([this] { OnRemoteConfigChanged(); });
}

/// Switches the weights on or off. Only a launch asks for new ones.
Task<> ValuePredictService::OnRemoteConfigChanged() {
    const ValuePredictCondition remote = GetConditionRemote().value_or(ValuePredictCondition());
    const ValuePredictCondition* stored = _remoteConfigStorage->MemoryValue();
    if (stored && stored->IsKnownToEqual(remote)) co_return;
    _remoteConfigStorage->SetValue(remote);
    co_await Settled(_remoteConfigStorage->Save());
    if (!InitSucceed()) co_return;

    const UserProfile profile = RequiredPackage<IAnalysis>().GetUserProfile();
    const CheckResult result =
        co_await CheckValuePredictState(profile, DateUtility::GetPredictDay(profile.firstOpenTime));
    const bool enabled = result != CheckResult::Disable;
    if (std::exchange(_enablePredictFunc, enabled) != enabled) {
        Log("监听到远程配置发生变化，价值预测功能状态变更为：" + ToText(enabled), LogLevel::Debug);
    }
}

std::optional<ValuePredictCondition> ValuePredictService::GetConditionRemote() const {
    return RemoteUtility::FromJson<ValuePredictCondition>(MainModule().Settings().ValuePredictKey);
}

ValuePredictCondition ValuePredictService::GetConditionLatest() const {
    const ValuePredictCondition* stored = _remoteConfigStorage->MemoryValue();
    return GetConditionRemote().value_or(stored ? *stored : ValuePredictCondition());
}

}  // namespace vialto::nimbra
