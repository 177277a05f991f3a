/*
 * Checks Firebase's dependencies once, after the first frame, and hands the one result to every
 * caller through a shared task source.
 */
#include "framework/runtime/firebase_util.hpp"

#include <utility>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "platform/firebase_app.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {

FirebaseUtil& FirebaseUtil::Instance() {
    static Immortal<FirebaseUtil> instance;
    return *instance;
}

Task<InitResult> FirebaseUtil::Initialize() {
    // The flag is set before the check starts, so a call made meanwhile gets the same task and
    // starts no second check.
    if (!std::exchange(_started, true)) Check();
    return _result.GetTask();
}

Task<> FirebaseUtil::Check() {
    try {
        co_await InitializerUtils::WaitForFirstFrameStarted();
        auto& firebase = platform::Get<platform::IFirebaseApp>();
        const bool available = co_await firebase.CheckDependenciesAsync();
        // The result is published before the repair, so that those who wait aren't held up by it.
        _result.SetResult(available ? InitResult::Success : InitResult::Failure);
        if (!available) co_await firebase.FixDependenciesAsync();
    } catch (...) {
        Log::Error(MessageOf(std::current_exception()));
        _result.SetResult(InitResult::Failure);
    }
}

}  // namespace vialto::nimbra
