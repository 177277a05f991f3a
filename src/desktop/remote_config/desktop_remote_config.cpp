/*
 * Imitates Remote Config in two steps: a fetch copies the served texts into the stored state, and
 * an activation makes them the ones that values are read from. Both steps write the state file, so
 * a restart continues from there. Defaults live in memory only and fill in for keys that were not
 * activated. Changes of the device file take a path of their own, which downloads without being
 * asked and then tells the listeners.
 */
#include "desktop/remote_config/desktop_remote_config.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/log.hpp"
#include "base/record.hpp"
#include "base/task_tools.hpp"

namespace vialto::desktop {
namespace {

constexpr Seconds kRoundTrip = 200ms;

std::string TextOf(const platform::IFirebaseRemoteConfig::Default& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return std::visit([](const auto& other) { return ToText(other); }, value);
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(Phone& phone)
    : StandIn(phone, "remote_config"), _file(phone, "remote_config"), _announced(Served()) {
    try {
        // `Load` already turns unreadable files into an empty object, so the catch is for an
        // object whose fields do not fit. The state then stays empty and counts as never fetched.
        _stored = FromJson<Stored>(_file.Load());
    } catch (const JsonError& error) {
        Log::Error(std::string("The stored remote configuration is damaged: ") + error.what());
    }
    phone.device.OnChangedEvent.Subscribe(*this, [this] { OnDeviceChanged(); });
}

Task<> DesktopRemoteConfig::SetDefaultsAsync(Defaults defaults) {
    Texts texts;
    for (const auto& [key, value] : defaults) texts[key] = TextOf(value);
    Record("defaults", {{"values", ToJson(texts)}});
    // If the call is to fail, this throws before the assignment below, and the former defaults
    // stay in force. On success the new set replaces the old one whole; keys are not merged.
    co_await Reply("defaults");
    _defaults = std::move(texts);
}

Task<> DesktopRemoteConfig::SetConfigSettingsAsync(std::chrono::milliseconds fetchTimeout,
                                                   std::chrono::milliseconds minimumFetchInterval) {
    Record("settings", {{"timeout_ms", fetchTimeout.count()}, {"interval_ms", minimumFetchInterval.count()}});
    co_await Reply("settings");
    _fetchTimeout = fetchTimeout;
}

Task<> DesktopRemoteConfig::FetchAsync(std::chrono::milliseconds cacheExpiration) {
    // Decided once, before the wait, since it sets both the delay and whether anything is
    // downloaded afterwards.
    const bool cached = IsYoungerThan(cacheExpiration);
    Record("fetch", {{"expiration_ms", cacheExpiration.count()}, {"cached", cached}});
    // Clears the former outcome, so that `LastFetch` does not report it while this fetch is under
    // way.
    _lastFetch = {};

    const Task<bool> answer = Ask("fetch", cached ? Seconds() : kRoundTrip);
    // The timeout also ends a silent call, which would otherwise never complete. With a timeout of
    // 100 ms, the usual round trip of 200 ms fails.
    const bool inTime = co_await CompletesWithin(answer, _fetchTimeout);
    // The result may be read only if the answer came in time, hence the order. Being offline fails
    // a cached fetch too.
    if (!inTime || !answer.Result() || !ThePhone().IsOnline()) {
        _lastFetch = {FetchInfo::Status::Failure, FetchInfo::FailureReason::Error};
        throw std::runtime_error("The remote configuration could not be fetched.");
    }
    if (!cached) Download();
    // `fetch_time` has a value here: a cached fetch implies one, and `Download` sets one.
    _lastFetch = {.status = FetchInfo::Status::Success, .fetchTime = WallTime(*_stored.fetch_time)};
}

Task<bool> DesktopRemoteConfig::ActivateAsync() {
    Record("activate");
    co_await Reply("activate");
    // Without a difference nothing is written, and false tells the caller that no value has
    // changed.
    if (_stored.active == _stored.fetched) co_return false;
    _stored.active = _stored.fetched;
    _file.Store(ToJson(_stored));
    co_return true;
}

// An activated text wins over a default. A key that neither has gives a default-constructed value
// rather than an error.
DesktopRemoteConfig::Value DesktopRemoteConfig::GetValue(std::string_view key) const {
    if (const auto active = _stored.active.find(key); active != _stored.active.end()) {
        return {active->second, Source::RemoteValue};
    }
    const auto fallback = _defaults.find(key);
    return fallback == _defaults.end() ? Value() : Value{fallback->second, Source::DefaultValue};
}

std::map<std::string, DesktopRemoteConfig::Value> DesktopRemoteConfig::AllValues() const {
    std::map<std::string, Value> all;
    for (const Texts* texts : {&_defaults, &_stored.active}) {
        for (const auto& [key, text] : *texts) all[key] = GetValue(key);
    }
    return all;
}

// A silent call is never answered, and no timeout applies here, so the awaiting caller stays
// suspended.
Task<> DesktopRemoteConfig::Reply(std::string call) const {
    if (!co_await Ask(call, {})) throw std::runtime_error(fmt::format("Remote Config failed at \"{}\".", call));
}

DesktopRemoteConfig::Texts DesktopRemoteConfig::Served() const {
    return ThePhone().device.Get<Texts>("remote_config");
}

bool DesktopRemoteConfig::IsYoungerThan(std::chrono::milliseconds age) const {
    if (!_stored.fetch_time) return false;
    // A fetch from the future means that the clock was set back.
    const Seconds since = Seconds(Clock::Now().time_since_epoch()) - *_stored.fetch_time;
    // With an age of one hour, a fetch 10 minutes ago is young and one 60 minutes ago is not. An
    // age of zero makes none young, which forces a download.
    return since >= 0s && since < age;
}

void DesktopRemoteConfig::Download() {
    _stored.fetched = Served();
    _stored.fetch_time = Clock::Now().time_since_epoch();
    _file.Store(ToJson(_stored));
}

void DesktopRemoteConfig::OnDeviceChanged() {
    // While offline or without listeners, `_announced` stays as it was. The next change of the
    // device file, such as going online again, then still brings the missed update.
    if (!OnConfigUpdateEvent.HasListeners() || !ThePhone().IsOnline() || Served() == _announced) return;
    _announced = Served();
    Answer("update", kRoundTrip, [this](bool works) {
        Record("update", {{"delivered", works}});
        // Reads the device file again, so edits made during the round trip are included. Only the
        // fetched texts change; activating them is left to others.
        if (works) Download();
        OnConfigUpdateEvent.Raise(works ? std::nullopt : std::optional<std::string>("ConfigUpdateStreamError"));
    });
}

}  // namespace vialto::desktop
