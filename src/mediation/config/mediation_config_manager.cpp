/*
 * Downloads the ad configuration, checks it on a worker and caches it, and can also read it from
 * that cache or from the built-in resource. The cache is written only after the check, so an
 * answer that fails to parse, has another status than "ok" or carries no data never replaces the
 * file. The time of the last success and a flag for a running fetch are shared by `ShouldRefresh`
 * and `RefreshControllerFromServer`; the latter doesn't consult the former, so the caller has to
 * ask first.
 */
#include "mediation/config/mediation_config_manager.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "base/text.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/owed_retry.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/config/text_resource.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/logging.hpp"
#include "platform/http.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

constexpr std::chrono::milliseconds kIntervalTime = 30min;
constexpr std::chrono::milliseconds kFetchTimeout = 30s;

// In milliseconds, to match `kIntervalTime.count()`. It isn't stored, so it is 0 again in each new
// process.
constinit int64_t lastRefreshTime = 0;
constinit bool refreshing = false;

/// The answer's text, with its lines joined.
Task<std::string> Download(std::string url) {
    platform::HttpResponse response =
        co_await platform::Get<platform::IHttpClient>().SendAsync({.url = std::move(url), .timeout = kFetchTimeout});
    if (!response.Succeeded()) throw std::runtime_error(response.errorText);
    // JSON allows a raw line break only between tokens, so dropping them leaves the meaning of a
    // valid answer unchanged.
    std::erase_if(response.body, [](char character) { return character == '\r' || character == '\n'; });
    co_return std::move(response.body);
}

/// Runs on a worker.
std::optional<ResponseData> Check(const std::string& text) {
    // Only a text of length 0 stops here; one made of spaces goes on and is reported as a failed
    // parse.
    if (text.empty()) throw std::runtime_error("Response content is null");
    std::optional<Response> response = Response::TryParse(text);
    if (!response) throw std::runtime_error("Response parse failed!");
    if (response->status != "ok")
        throw std::runtime_error(fmt::format("Error happened!errno:{}", response->errorNumber));
    // This may be empty even though the status is "ok", which `Fetch` passes on as nothing, not as
    // an error.
    return std::move(response->data);
}

/// The cache is replaced by a rename, so a reader never sees half of it. A disk that refuses it leaves it owed, and the
/// answer is used all the same.
void Cache(const Path& cacheFile, std::string text) {
    nimbra::ArchiveIo::Run(cacheFile, [cacheFile, text = std::move(text)] {
        // The inner function holds its own copies of the path and the text, because an owed write
        // may run after this one has returned.
        nimbra::WriteOrOwe(cacheFile, cacheFile.filename().string(),
                           [cacheFile, text] { Files::WriteAtomically(cacheFile, text); });
    });
}

Task<std::optional<ResponseData>> Fetch() {
    const std::string url = Mediation::Instance().GetRuntimeAdsConfigUrl();
    L::D("开始刷新Mediation本地配置-MediationURL: " + url);
    const std::string text = co_await Download(url);
    const Path cacheFile = Mediation::CacheFilePath();
    // The worker gets a copy of the text, and the original is still needed for the cache below.
    std::optional<ResponseData> data = co_await RunInBackground([=] { return Check(text); });
    if (data) {
        Cache(cacheFile, text);
        L::D("成功刷新Mediation默认配置：" + cacheFile.string());
        // Counted from the end of the check, and set even if the write is still owed.
        lastRefreshTime = GameTime::GetTimestamps();
    }
    co_return data;
}

// Never returns, so `GetDefaultConfig` can dereference the text and the data right after its
// checks.
[[noreturn]] void RejectDefault(std::string_view fault) {
    throw std::runtime_error(fmt::format("Mediation {}.json {}", Mediation::ControllerFileName(), fault));
}

}  // namespace

Task<std::optional<ResponseData>> MediationConfigManager::GetCachedConfig() {
    const Path file = Mediation::CacheFilePath();
    // Declared outside the `try` so that the handler for damaged JSON can report the text that
    // failed.
    std::string text;
    try {
        const std::optional<std::string> cached = co_await ReadInBackground(file);
        // If the read gives no text, the empty string parses to nothing and no error is logged,
        // unlike for a file that is there but blank.
        text = cached.value_or("");
        // Only a response with data is ever cached, so a blank cache has lost it.
        if (cached && IsBlank(text))
            Log::Error(fmt::format("Ad configuration cache {} is empty and not used", file.filename().string()));
        co_return Response::Parse(text).value_or(Response()).data;
    } catch (const JsonError& error) {
        Log::Error(fmt::format("Ad configuration cache {} is damaged and not used: {}", file.filename().string(),
                               error.what()));
        AnalysisModule::SendEvent("lib_ad_cached_config_parse_fail",
                                  {{"content", Extensions::ToAnalysisEventValue(text)},
                                   {"err", Extensions::ToAnalysisEventValue(error.what())}});
    } catch (const FileError& error) {
        Log::Error(fmt::format("Ad configuration cache is not used: {}", error.what()));
        co_return std::nullopt;
    }
    co_return std::nullopt;
}

Task<ResponseData> MediationConfigManager::GetDefaultConfig(std::string appId) {
    const std::optional<std::string> text = co_await TextResource::LoadAsync(Mediation::ControllerFileName());
    if (!text) RejectDefault("不存在, 请在Mediation设置面板 导入最新缺省广告配置");
    if (IsBlank(*text)) RejectDefault("内容为空, 请在Mediation设置面板 重新 导入最新缺省广告配置");
    L::I("开始解析缺省Mediation配置");
    // Malformed text, a JSON null and an envelope without data all end up as empty data here, and
    // so share one message.
    std::optional<ResponseData> data = Response::TryParse(*text).value_or(Response()).data;
    if (!data) RejectDefault("数据异常, 请在Mediation设置面板 重新 导入最新缺省广告配置");
    if (data->app_id != appId) {
        throw std::runtime_error(fmt::format(
            "{}.json中AppId为{},{}.json中AppId为{} 两者不一致，请在Mediation设置面板 重新 导入最新缺省广告配置",
            Mediation::kConfigFileName, appId, Mediation::ControllerFileName(), data->app_id));
    }
    co_return std::move(*data);
}

bool MediationConfigManager::ShouldRefresh() {
    // The comparison is strict: after a success at 1,000,000 the answer is still false at
    // 2,800,000, exactly 30 minutes later, and true from 2,800,001.
    return !refreshing && GameTime::GetTimestamps() - lastRefreshTime > kIntervalTime.count();
}

Task<std::optional<ResponseData>> MediationConfigManager::RefreshControllerFromServer() {
    refreshing = true;
    // Clears the flag when the coroutine's locals are destroyed, so an exception can't leave later
    // refreshes blocked.
    const Subscription untilEnded([] { refreshing = false; });
    try {
        // Awaited inside the `try`; returning the task unawaited would let its failure bypass the
        // log below.
        co_return co_await Fetch();
    } catch (...) {
        L::D("刷新Mediation默认配置失败，原因如下：" + MessageOf(std::current_exception()));
        throw;
    }
}

}  // namespace vialto::admux
