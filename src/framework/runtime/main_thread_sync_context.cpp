/*
 * Adds to `MainQueue` a flag that start-up must set before `IsMainThread` can be true, and a
 * `Post` that queues only when called from another thread.
 */
#include "framework/runtime/main_thread_sync_context.hpp"

#include <atomic>
#include <stdexcept>

#include "base/main_queue.hpp"

namespace vialto::nimbra {
namespace {

constinit std::atomic<bool> installed = false;

}  // namespace

void MainThreadSyncContext::Install() {
    installed = true;
}

bool MainThreadSyncContext::IsMainThread() {
    return installed && MainQueue::IsMainThread();
}

// Doesn't look at `installed`, so it passes on the main thread even before `Install`.
void MainThreadSyncContext::CheckMainThreadContext() {
    if (!MainQueue::IsMainThread()) throw std::logic_error("Current Execute Not On Main Thread!");
}

void MainThreadSyncContext::Post(std::function<void()> action) {
    if (!MainQueue::IsMainThread()) {
        MainQueue::Post(std::move(action));
    } else if (action) {
        action();
    }
}

}  // namespace vialto::nimbra
