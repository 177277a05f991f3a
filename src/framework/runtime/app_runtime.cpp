/*
 * Works out the environment from the app id and a sandbox switch, and routes debug command lines.
 * All state sits in one process-wide object. A change of the switch is announced through an event
 * posted to the main thread. A command is first tried as a mode change and then goes from receiver
 * to receiver until one accepts it.
 */
#include "framework/runtime/app_runtime.hpp"

#include <atomic>
#include <iterator>
#include <sstream>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "framework/runtime/locked.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "platform/command_line.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

struct RuntimeState {
    std::atomic<bool> sandbox = false;
    std::atomic<bool> installed = false;
    Locked<std::vector<std::shared_ptr<ICommandLineReceiver>>> receivers;
    EnvironmentChangedEvent changed;
};

RuntimeState& State() {
    static Immortal<RuntimeState> state;
    return *state;
}

Environment EnvironmentFor(bool sandbox) {
    if (sandbox) return Environment::SandBox;
    return AppRuntime::IsDebugPackage() ? Environment::Debug : Environment::Production;
}

/// A command of blanks alone is one empty argument.
std::vector<std::string> ArgumentsOf(std::string_view command) {
    // Reading by stream skips runs of white space, so "-mode   s" still gives exactly two
    // arguments.
    std::istringstream words{std::string(command)};
    std::vector<std::string> arguments(std::istream_iterator<std::string>(words), {});
    if (arguments.empty()) arguments.emplace_back();
    return arguments;
}

bool HandleCommandSelf(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2 || (arguments[0] != "-mode" && arguments[0] != "--mode")) return false;
    // Leaving the sandbox takes the letter of the package's own kind. In a debug package "-mode d"
    // switches the sandbox off, while "-mode p" counts as handled but changes nothing.
    const std::string_view ownMode = AppRuntime::IsDebugPackage() ? "d" : "p";
    if (arguments[1] == "s") AppRuntime::SetSandboxEnable(true);
    if (arguments[1] == ownMode) AppRuntime::SetSandboxEnable(false);
    return true;
}

}  // namespace

bool AppRuntime::IsDebugPackage() {
    const auto* device = platform::Find<platform::IDevice>();
    const std::string_view id = device ? device->App().id : std::string_view();
    // Without a device service the id is empty, and the package counts as a debug one.
    return id.empty() || id.ends_with(".inner") || id.ends_with(".test") || Contains(id, "DefaultCompany");
}

Environment AppRuntime::Current() {
    return EnvironmentFor(State().sandbox);
}

void AppRuntime::SetSandboxEnable(bool enable) {
    // The exchange returns the earlier value, so setting the same value again raises no event, and
    // of two threads that switch the same way only one posts.
    if (State().sandbox.exchange(enable) == enable) return;
    // Both environments are worked out from the captured value, not from the current switch, which
    // may have changed again before the main thread gets here. Enabling in a debug package gives
    // `Debug`, then `SandBox`.
    MainThreadSyncContext::Post([enable] { OnChangedEvent().Raise(EnvironmentFor(!enable), EnvironmentFor(enable)); });
}

EnvironmentChangedEvent& AppRuntime::OnChangedEvent() {
    return State().changed;
}

void AppRuntime::Install() {
    if (!State().installed.exchange(true)) platform::Get<platform::ICommandLine>().SetHandles(&ExecuteCommand);
}

bool AppRuntime::ExecuteCommand(std::string_view command) {
    if (command.empty()) {
        Log::Info("Command is empty.");
        return false;
    }
    const std::vector<std::string> arguments = ArgumentsOf(command);
    if (HandleCommandSelf(arguments)) return true;
    for (const auto& receiver : State().receivers.Get()) {
        if (receiver->OnReceiveCmd(arguments)) return true;
    }
    Log::Warning(fmt::format("Unrecognized command [{}].", command));
    return false;
}

void AppRuntime::InjectCommandLineReceiver(std::shared_ptr<ICommandLineReceiver> receiver) {
    if (receiver) State().receivers.Update([&](auto& receivers) { receivers.push_back(std::move(receiver)); });
}

}  // namespace vialto::nimbra
