#include "desktop/host/quit_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace vialto::desktop {
namespace {

std::atomic<bool> arrived = false;
std::atomic<int> emptyInput = -1;

void OnSignal(int) {
    arrived = true;
    dup2(emptyInput, STDIN_FILENO);
}

}  // namespace

void WatchQuitSignals() {
    emptyInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action{};
        action.sa_handler = OnSignal;
        action.sa_flags = static_cast<int>(SA_RESTART | (signal == SIGINT ? SA_RESETHAND : 0));
        sigaction(signal, &action, nullptr);
    }
    // A reader that has gone away must not cost the player's last writes.
    std::signal(SIGPIPE, SIG_IGN);
}

bool QuitSignalArrived() {
    return arrived;
}

}  // namespace vialto::desktop
