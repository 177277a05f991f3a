/*
 * Brings Firebase Remote Config up and serves its values, with the configured defaults to fall
 * back on. The order is fixed: register with the module, copy the defaults, await the Firebase
 * set-up, configure, fetch, then activate what was fetched. The outcome goes into `_fetch`, which
 * callers can await and which tells `OnConfigUpdate` whether the first fetch is over. Later
 * updates are activated first and then announced through `OnConfigChangedEvent`.
 */
#include "framework/remoteconfig/firebase_service.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "framework/runtime/n.hpp"
#include "platform/firebase_remote_config.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra::remoteconfig {
namespace {

using Sdk = platform::IFirebaseRemoteConfig;
using FetchInfo = Sdk::FetchInfo;

Sdk& Firebase() {
    return platform::Get<Sdk>();
}

// A static value means that the SDK knows neither a fetched value nor a default for the key. It
// maps to `None`, which makes `OnGetConfigValue` turn to its own defaults.
ValueSource SourceOf(Sdk::Source source) {
    switch (source) {
        case Sdk::Source::StaticValue:
            return ValueSource::None;
        case Sdk::Source::RemoteValue:
            return ValueSource::Remote;
        case Sdk::Source::DefaultValue:
            return ValueSource::Local;
    }
    throw std::out_of_range("source: " + EnumName(source));
}

Task<> HandOverDefaults(const std::vector<DefaultConfigValue>& entries) {
    // With no entries the SDK is not called and the step counts as done.
    if (entries.empty()) return CompletedTask();
    Sdk::Defaults defaults;
    for (const DefaultConfigValue& entry : entries) defaults[entry.Key] = entry.Value();
    return Firebase().SetDefaultsAsync(std::move(defaults));
}

std::string TimeText(WallTime time) {
    return FormatTime(time, "MM/dd/yyyy HH:mm:ss");
}

}  // namespace

ConfigValue FirebaseService::OnGetConfigValue(std::string_view key) const {
    // Once Firebase has failed to start, the SDK is no longer asked.
    Sdk::Value value = _firebaseUnusable ? Sdk::Value() : Firebase().GetValue(key);
    const ValueSource source = SourceOf(value.source);
    // `_defaults` may lack the key as well; the result is then an empty text with the source
    // `None`.
    return source == ValueSource::None ? _defaults.Get(key) : ConfigValue(std::move(value.text), source);
}

Task<> FirebaseService::OnInitializing() {
    MainModule().Register(RemoteSource::Firebase, *this);
    try {
        // Copied before the first await, so that a failed Firebase start still leaves the defaults
        // to read.
        _defaults = LocalValues(MainModule().PackageSettings().ConfigList);
        _firebaseUnusable = co_await FirebaseUtil::Instance().Initialize() != InitResult::Success;
        if (_firebaseUnusable) {
            SetStatus(Status::InitializeFailed);
            // `_fetch` has to be completed on this early way out too, or whoever awaits the fetch
            // result would wait for ever.
            _fetch.SetResult(FetchResult::Failure);
            co_return;
        }
        co_await Configure();
        co_await Fetch();
        _fetch.SetResult(co_await CompleteFetch());
    } catch (...) {
        _fetch.SetResult(FetchResult::Failure);
        // Those who await the fetch get a plain `Failure`, while the exception itself goes on to
        // whoever runs the start.
        throw;
    }
}

Task<> FirebaseService::Configure() {
    const RemoteConfigSetting& settings = MainModule().PackageSettings();
    std::vector<Task<>> steps{HandOverDefaults(settings.ConfigList)};
    // The status changes before the defaults and the settings are confirmed, so being initialized
    // says nothing about fetched values.
    SetStatus(Status::Initialized);
    _updates = Firebase().OnConfigUpdateEvent.Subscribe([this](const auto& error) { OnConfigUpdate(error); });
    steps.push_back(
        Firebase().SetConfigSettingsAsync(settings.DefaultTimeoutTimeSpan(), settings.CacheExpirationTimeSpan()));
    // Ends when both steps have, so `Fetch` starts with the timeout and the cache time in place.
    return WhenAll(std::move(steps));
}

Task<> FirebaseService::Fetch() {
    const RemoteConfigSetting& settings = MainModule().PackageSettings();
    // `&&` binds tighter than `?:`, so zero needs both an internal debug build and the `Debug`
    // setting. Otherwise the configured time holds, six hours by default.
    const auto expiration = N::IsInnerDebug() && settings.Debug ? 0ms : settings.CacheExpirationTimeSpan();
    Log("Fetching CacheExpiration " + TimeSpanText(expiration), LogLevel::Debug);
    try {
        co_await Firebase().FetchAsync(expiration);
        Log("Fetch completed successfully!", LogLevel::Info);
    } catch (const Sdk::FetchCanceled&) {
        Log("Fetch canceled.", LogLevel::Info);
    } catch (const std::exception&) {
        Log("Fetch encountered an error.", LogLevel::Info);
    }
}

Task<FetchResult> FirebaseService::CompleteFetch() {
    std::optional<FetchInfo> info;
    try {
        info = Firebase().LastFetch();
    } catch (const std::exception& error) {
        Log(fmt::format("Get [ConfigInfo] 异常:{} ", error.what()), LogLevel::Error);
    }
    if (!info) co_return FetchResult::Failure;

    // Success needs a fetch that is neither pending nor failed, and an activation that worked.
    // Every other way through falls to the `Failure` at the end, including failure reasons that
    // log nothing.
    if (info->status == FetchInfo::Status::Pending) {
        Log("Latest Fetch call still pending.", LogLevel::Info);
    } else if (info->status == FetchInfo::Status::Failure) {
        if (info->failureReason == FetchInfo::FailureReason::Throttled) {
            Log("Fetch throttled until " + TimeText(info->throttledEndTime), LogLevel::Info);
        } else if (info->failureReason == FetchInfo::FailureReason::Error) {
            Log("Fetch failed for unknown reason", LogLevel::Info);
        }
    } else if (co_await Activate()) {
        Log(fmt::format("Remote data loaded and ready (last fetch time {}).", TimeText(info->fetchTime)),
            LogLevel::Info);
        LogAllValues();
        co_return FetchResult::Success;
    }
    co_return FetchResult::Failure;
}

/// True also if there was nothing new to activate.
Task<bool> FirebaseService::Activate() {
    try {
        co_await Firebase().ActivateAsync();
        co_return true;
    } catch (const std::exception& error) {
        Log(fmt::format("Activation failed: {}", error.what()), LogLevel::Error);
        co_return false;
    }
}

void FirebaseService::LogAllValues() const {
    // Checked first to spare fetching and formatting all values for lines that would be dropped.
    if (!MainModule().Logger()->Passes(LogLevel::Debug)) return;
    for (const auto& [key, value] : Firebase().AllValues()) {
        Log(fmt::format("[{}]{}:{}", EnumName(value.source), key, value.text), LogLevel::Debug);
    }
}

Task<> FirebaseService::OnConfigUpdate(std::optional<std::string> error) {
    if (error) {
        Log("Error occurred while listening: " + *error, LogLevel::Error);
        co_return;
    }
    // A first fetch that still runs activates the newest values itself.
    if (!_fetch.GetTask().IsCompleted()) co_return;
    // Activation comes before the event so that listeners read the new values; if it fails,
    // nothing is raised.
    if (co_await Activate()) OnConfigChangedEvent.Raise();
}

}  // namespace vialto::nimbra::remoteconfig
