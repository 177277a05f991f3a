#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/analysis/event_parameter.hpp"

namespace vialto::admux {

/// An analytics event that the native side has collected for the library to send.
struct NativeAnalysisEvent {
    /// Reads [{"n": name, "p": [{"k": key, "v": value, "t": type}]}], where the type is 0 for text, 1 for an integer
    /// and 2 for a double. Throws if anything in the list is amiss, so that all of it is sent or none.
    static std::vector<NativeAnalysisEvent> ParseList(std::string_view json);

    void Send() const;
    std::string ToString() const;

    std::string eventName;
    nimbra::EventParameters params;
};

}  // namespace vialto::admux
