#pragma once

#include <string>
#include <utility>

#include "framework/analysis/event_parameter.hpp"

namespace vialto::admux {

/// The library's one sender of analytics events. They reach Firebase and the built-in log alone.
struct AnalysisModule {
    /// From any thread; on the main thread the event goes out inside the call. Never throws: an event that can't be
    /// sent is lost.
    static void SendEvent(std::string eventName, bool isSensitivity, nimbra::EventParameters parameters);
    static void SendEvent(std::string eventName, nimbra::EventParameters parameters = {}) {
        SendEvent(std::move(eventName), false, std::move(parameters));
    }
};

/// "true" or "false". Most of the library's events spell them so, where a `bool` parameter would be capitalised.
inline std::string FlagText(bool flag) {
    return flag ? "true" : "false";
}

}  // namespace vialto::admux
