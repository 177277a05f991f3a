/*
 * Wraps the framework's remote configuration in static functions that also work when no such
 * service is registered. `Init` subscribes to changes, waits for the fetch and then makes one
 * announcement itself. Each announcement refreshes the copies in the preferences before it raises
 * the event, so a listener finds them up to date. `GetValue` reads live, while a value that has to
 * stay fixed goes from the preferences into a map in the shared state, where the first reading
 * stays.
 */
#include "mediation/config/kx_remote_config.hpp"

#include <map>
#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/text.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "framework/runtime/n.hpp"
#include "mediation/config/sampler_helper.hpp"
#include "mediation/storage/prefs.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

using nimbra::ConfigValue;
using nimbra::FetchResult;
using nimbra::IRemoteConfig;
using nimbra::ValueSource;

// A key read through `FetchStaticValueForThisLifecycle` has to be listed here, or
// `UpdateRemoteConfigCache` never stores it.
constexpr const char* kKeyNeedCache[] = {KXRemoteConfig::kKeyTpxEnabled};

struct State {
    bool initCalled = false;
    bool isInitialized = false;
    Event<> configChanged;
    // A key found missing is remembered too, as an empty optional, so it stays missing for the
    // run.
    std::map<std::string, std::optional<std::string>> staticValueForThisLifecycle;
};

State& TheState() {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    static Immortal<State> state;
    return *state;
}

IRemoteConfig* RemoteConfig() {
    return nimbra::N::Resolve<IRemoteConfig>();
}

Task<FetchResult> FetchEnded() {
    IRemoteConfig* remote = RemoteConfig();
    return remote ? remote->GetFetchResultAsync() : CompletedTask(FetchResult::Failure);
}

}  // namespace

Task<> KXRemoteConfig::Init() {
    // The flag is set before the first suspension, so a second call returns at once, even while
    // the first is still waiting for the fetch.
    if (std::exchange(TheState().initCalled, true)) co_return;
    // Subscribing before the wait keeps a change that arrives during the fetch from being missed.
    if (IRemoteConfig* remote = RemoteConfig()) remote->ConfigChangedEvent().Subscribe(InvokeConfigChange).Detach();
    co_await FetchEnded();
    InvokeConfigChange();
    // Set before the sampler starts, so that the listener it registers runs at once.
    TheState().isInitialized = true;
    SamplerHelper::Init();
}

Subscription KXRemoteConfig::ConfigChangedEvent(std::function<void()> listener) {
    Subscription subscription = TheState().configChanged.Subscribe(listener);
    if (TheState().isInitialized) listener();
    return subscription;
}

void KXRemoteConfig::InvokeConfigChange() {
    UpdateRemoteConfigCache();
    TheState().configChanged.Raise();
}

ConfigValue KXRemoteConfig::GetValue(const std::string& key) {
    IRemoteConfig* remote = RemoteConfig();
    return remote ? remote->GetValue(key) : ConfigValue();
}

Task<std::optional<ConfigValue>> KXRemoteConfig::GetValueAsync(std::string key) {
    if (co_await FetchEnded() == FetchResult::Failure) co_return std::nullopt;
    co_return GetValue(key);
}

void KXRemoteConfig::UpdateRemoteConfigCache() {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    for (const char* key : kKeyNeedCache) {
        const ConfigValue value = GetValue(key);
        if (value.Source() == ValueSource::None) {
            L::D(fmt::format("RemoteConfig Key={} not exist or null, remove from cache", key));
            PrefsManager().Remove(key);
        } else {
            L::D(fmt::format("RemoteConfig Key={}, update cache to [{}]", key, value.StringValue()));
            PrefsManager().SetString(key, value.StringValue());
        }
    }
}

std::optional<std::string> KXRemoteConfig::GetRemoteConfigCache(const std::string& key) {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    std::optional<std::string> value;
    // `HasKey` tells a stored empty string from a missing key.
    if (PrefsManager().HasKey(key)) value = PrefsManager().GetString(key, "");
    L::D(fmt::format("RemoteConfig Key={} value from cache: {}", key, value.value_or("null")));
    return value;
}

std::optional<std::string> KXRemoteConfig::FetchStaticValueForThisLifecycle(const std::string& key) {
    auto& values = TheState().staticValueForThisLifecycle;
    if (!values.contains(key)) values.emplace(key, GetRemoteConfigCache(key));
    return values.at(key);
}

std::optional<bool> KXRemoteConfig::IsTpxEnable() {
    // A newer value reaches the preferences during the run, but once this has been read the answer
    // stays the same until the next start.
    return ParseBool(FetchStaticValueForThisLifecycle(kKeyTpxEnabled).value_or(""));
}

Task<std::optional<std::string>> KXRemoteConfig::GetSampleRate() {
    const std::optional<ConfigValue> value = co_await GetValueAsync(kKeySampleRate);
    if (!value || value->Source() != ValueSource::Remote) co_return std::nullopt;
    co_return value->StringValue();
}

}  // namespace vialto::admux
