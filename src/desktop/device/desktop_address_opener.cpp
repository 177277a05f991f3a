#include "desktop/device/desktop_address_opener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/task_tools.hpp"
#include "desktop/http/url.hpp"

namespace vialto::desktop {
namespace {

bool SuitsDesktop(const std::string& address) {
    constexpr std::string_view kMail = "mailto:";
    if (address.starts_with(kMail)) {
        // A mail to a placeholder domain leads nowhere either.
        const std::string recipient = address.substr(kMail.size(), address.find('?') - kMail.size());
        const size_t at = recipient.rfind('@');
        return at != std::string::npos && !Url{.host = recipient.substr(at + 1)}.IsPlaceholder();
    }
    const std::optional<Url> url = Url::Parse(address);
    return url && !url->IsPlaceholder();
}

/// The address is one argument and no shell sees it. `noApp` is posted when the desktop has no program for it.
void HandToDesktop(std::string address, std::function<void()> noApp) {
    std::string program = "xdg-open";
    char* const arguments[] = {program.data(), address.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("Cannot start xdg-open to open " + address);
        return MainQueue::Post(std::move(noApp));
    }

    // It may run for as long as the browser does, so nothing of ours waits for it.
    std::thread([child, address = std::move(address), noApp = std::move(noApp)]() mutable {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        Log::Warning("No program of the desktop opens " + address);
        MainQueue::Post(std::move(noApp));
    }).detach();
}

}  // namespace

void DesktopAddressOpener::Open(const std::string& address, std::function<void()> noApp) {
    Record("open", {{"address", address}});
    Answer("open", 0s, [this, address, noApp = std::move(noApp)](bool works) {
        if (!works) return noApp();
        // Without a person at the window, the phone's own apps stand in for the desktop's programs.
        if (!ThePhone().setup.attended || !Setting<bool>("open")) {
            Return(std::make_shared<Subscription>(ThePhone().lifeCycle.Cover()));
            return;
        }
        // A placeholder leads nowhere, and a phone has no app for an address of no use.
        if (!SuitsDesktop(address)) {
            Log::Warning("No program of the desktop opens " + address);
            return noApp();
        }
        auto away = std::make_shared<Subscription>(ThePhone().lifeCycle.Cover());
        // The desktop answers later; then the app is back at once, as a phone never left it.
        HandToDesktop(address, [away, noApp] {
            away->Reset();
            noApp();
        });
        Return(away);
    });
}

Task<> DesktopAddressOpener::Return(std::shared_ptr<Subscription> away) {
    co_await Sleep(Setting<Seconds>("away_seconds"));
    away->Reset();
}

}  // namespace vialto::desktop
