/*
 * Passes on errors nobody looked at through one process-wide watcher, atomic so that it can be
 * replaced while another thread reports.
 */
#include "base/unobserved_errors.hpp"

#include <atomic>

#include "base/log.hpp"

namespace vialto {
namespace {

constinit std::atomic<UnobservedErrors::Watcher> theWatcher = nullptr;

bool WasReported(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ReportedError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void UnobservedErrors::Watch(Watcher watcher) {
    theWatcher = watcher;
}

void UnobservedErrors::Report(const std::exception_ptr& error) {
    if (WasReported(error)) return;
    // Read once, so that a `Watch(nullptr)` meanwhile cannot leave a null call.
    if (const Watcher watcher = theWatcher) Guard([&] { watcher(error); });
    Log::Exception(error);
}

}  // namespace vialto
