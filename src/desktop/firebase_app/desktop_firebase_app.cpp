/*
 * Records each call and lets `Ask` answer it after a short delay, passing on the check's result
 * but dropping the fix's.
 */
#include "desktop/firebase_app/desktop_firebase_app.hpp"

#include "base/task_tools.hpp"

namespace vialto::desktop {
namespace {

constexpr Seconds kAnswerTime = 50ms;

}  // namespace

Task<bool> DesktopFirebaseApp::CheckDependenciesAsync() {
    Record("check");
    return Ask("check", kAnswerTime);
}

Task<> DesktopFirebaseApp::FixDependenciesAsync() {
    Record("fix");
    return IgnoreResult(Ask("fix", kAnswerTime));
}

}  // namespace vialto::desktop
