/*
 * Follows the fetch of remote values and reads single values from the same source.
 * `WaitRemoteFetchTask` marks the shared `Watch` as fetching, starts the fetch and applies the
 * caller's time limit. When the fetch returns a result, the state changes and the waiting handlers
 * are called on success, then dropped.
 */
#include "framework/experiment/remote_client.hpp"

#include <stdexcept>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "framework/experiment/experiment_log.hpp"
#include "framework/experiment/experiment_settings.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::nimbra {
namespace {

using RemoteDataState = RemoteClient::RemoteDataState;

struct Watch {
    // Chosen when the watch is first used and constant from then on, so a later change of the
    // debug setting has no effect.
    const RemoteSource source = ExperimentSettings::LoadSettings().Debug ? RemoteSource::Debug : RemoteSource::Firebase;
    RemoteDataState state = RemoteDataState::Idle;
    Event<> fetched;
};

Watch& TheWatch() {
    static Immortal<Watch> watch;
    return *watch;
}

IRemoteConfig& RemoteConfig() {
    auto* config = N::Resolve<IRemoteConfig>();
    if (!config) throw std::logic_error("There is no remote configuration package.");
    return *config;
}

Task<FetchResult> WaitFetchRemoteData() {
    Watch& watch = TheWatch();
    try {
        const FetchResult result = co_await RemoteConfig().GetFetchResultAsync(watch.source);
        // Set before the event is raised, so that a handler that asks for the state already sees
        // the success.
        watch.state = result == FetchResult::Success ? RemoteDataState::Success : RemoteDataState::Failed;
        if (result == FetchResult::Success) watch.fetched.Raise();
        watch.fetched.Clear();
        co_return result;
    } catch (...) {
        ExperimentLog().Error(MessageOf(std::current_exception()));
        co_return FetchResult::Failure;
    }
}

}  // namespace

RemoteDataState RemoteClient::State() {
    return TheWatch().state;
}

bool RemoteClient::IsReady() {
    // Resolved here and not through `RemoteConfig()`, which would throw without the package
    // instead of letting this return false.
    const auto* config = N::Resolve<IRemoteConfig>();
    return config && config->CurrentStatus() == Status::Initialized;
}

ConfigValue RemoteClient::GetRemoteValue(std::string_view key) {
    return RemoteConfig().GetValue(key, TheWatch().source);
}

Task<FetchResult> RemoteClient::WaitRemoteFetchTask(int64_t maxTimeoutInMs) {
    // Set before the fetch starts; the other way round, it would overwrite the result of a fetch
    // that ends at once.
    TheWatch().state = RemoteDataState::Fetching;
    const Task<FetchResult> fetch = WaitFetchRemoteData();
    if (maxTimeoutInMs < 0) co_return co_await fetch;
    // The fetch has been started all the same, and still updates the state and calls the handlers
    // later.
    if (maxTimeoutInMs == 0) co_return FetchResult::Failure;
    const bool inTime = co_await CompletesWithin(fetch, std::chrono::milliseconds(maxTimeoutInMs));
    co_return inTime ? fetch.Result() : FetchResult::Failure;
}

Subscription RemoteClient::OnRemoteFetchSuccessEvent(std::function<void()> handler) {
    if (State() == RemoteDataState::Idle || State() == RemoteDataState::Fetching) {
        return TheWatch().fetched.Subscribe(std::move(handler));
    }
    if (State() == RemoteDataState::Success) handler();
    // After a failed fetch the handler is dropped without a call.
    return {};
}

}  // namespace vialto::nimbra
