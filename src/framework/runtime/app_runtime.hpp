#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum.hpp>

#include "base/event.hpp"

namespace vialto::nimbra {

BOOST_DEFINE_ENUM_CLASS(Environment, Debug, SandBox, Production)

/// Gives the old environment and the new one.
using EnvironmentChangedEvent = Event<Environment, Environment>;

class ICommandLineReceiver {
public:
    virtual ~ICommandLineReceiver() = default;

    /// True if the command was this receiver's.
    virtual bool OnReceiveCmd(const std::vector<std::string>& arguments) = 0;
};

/// The kind of package and the environment in force. May be used from any thread, but for the event.
class AppRuntime {
public:
    /// True in an internal build, false in one from the store. The app id tells.
    static bool IsDebugPackage();

    /// `SandBox` while that is switched on, else `Debug` or `Production` by the kind of package.
    static Environment Current();
    static void SetSandboxEnable(bool enable);
    /// Raised on the main thread.
    static EnvironmentChangedEvent& OnChangedEvent();

    /// Starts listening for debug command lines. Later calls do nothing.
    static void Install();
    /// Handles "-mode s|d|p" itself and offers anything else to the receivers, in order. False if nobody knew it.
    static bool ExecuteCommand(std::string_view command);
    static void InjectCommandLineReceiver(std::shared_ptr<ICommandLineReceiver> receiver);
};

}  // namespace vialto::nimbra
