/*
 * Starts the Facebook SDK once and hands its outcome to all callers through one task source.
 * `StartSdk` waits for the first frame, then either finds the SDK up or starts it and polls on
 * updates. The SDK's callback and the poll both lead to `InitCallback`, which settles the result.
 */
#include "framework/analysis/facebook_utils.hpp"

#include <utility>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/time_scale.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "platform/facebook.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

constexpr Seconds kPollInterval = 1s;

platform::IFacebook& Sdk() {
    return platform::Get<platform::IFacebook>();
}

void OnHideGame(bool isGameShown) {
    // Posted, so the time scale changes on the main thread whichever thread the SDK calls from.
    MainThreadSyncContext::Post([isGameShown] { SetTimeScale(isGameShown ? 1 : 0); });
}

}  // namespace

FacebookUtils& FacebookUtils::Instance() {
    static Immortal<FacebookUtils> instance;
    return *instance;
}

Task<InitResult> FacebookUtils::Initialize() {
    // The flag is set before the start, so a second call during the wait for the first frame
    // doesn't start the SDK again.
    if (!std::exchange(_started, true)) StartSdk();
    return _result.GetTask();
}

Task<> FacebookUtils::StartSdk() {
    co_await InitializerUtils::WaitForFirstFrameStarted();
    const bool started = Guard([this] {
        // Leaves only the guarded lambda; with the SDK already up, neither a callback nor a poll
        // is set up.
        if (Sdk().IsInitialized()) return InitCallback();
        Sdk().Init([this] { MainThreadSyncContext::Post([this] { InitCallback(); }); }, OnHideGame);
        _poll = IContext::HostContext().OnUpdateEvent([this] { CheckFacebookStatusSeconds(); });
    });
    if (!started) _result.SetResult(InitResult::Failure);
}

void FacebookUtils::InitCallback() {
    InitResult result = InitResult::Failure;
    Guard([&] {
        if (!Sdk().IsInitialized()) return;
        Sdk().ActivateApp();
        // Comes after `ActivateApp`, so an exception there leaves the result a failure.
        result = InitResult::Success;
    });
    _result.SetResult(result);
}

void FacebookUtils::CheckFacebookStatusSeconds() {
    if (Clock::RealTime() - _lastCheckTime < kPollInterval) return;
    _lastCheckTime = Clock::RealTime();
    if (!Sdk().IsInitialized()) return;
    InitCallback();
    _poll.Reset();
}

}  // namespace vialto::nimbra
