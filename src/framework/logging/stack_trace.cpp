/*
 * Captures the calling thread's stack and splits each symbol name into owner, method and
 * parameters. `CaptureStackTrace` demangles what `dladdr` finds and passes it to `FromSignature`.
 */
#include "framework/logging/stack_trace.hpp"

#include <array>
#include <span>

#include <dlfcn.h>
#include <execinfo.h>

#include "base/text.hpp"
#include "framework/runtime/type_name.hpp"

namespace vialto::nimbra::io {
namespace {

// Of a deeper stack, the outermost calls are left out.
constexpr int kMostFrames = 64;

}  // namespace

StackFrame StackFrame::FromSignature(std::string_view signature) {
    StackFrame frame;
    const size_t open = signature.find('(');
    const size_t close = signature.rfind(')');
    // From the first "(" to the last ")", so that a function pointer among the parameters stays
    // whole.
    if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
        frame.parameters = ReplaceAll(signature.substr(open + 1, close - open - 1), ", ", ",");
    }
    const std::string_view name = signature.substr(0, open);
    // The search starts at the first "<" and goes backwards, so a "::" within template arguments
    // doesn't split the name: "game::Make<a::B>(int)" gives owner "game" and method "Make<a::B>".
    const size_t scope = name.rfind("::", name.find('<'));
    if (scope == std::string_view::npos) {
        frame.method = name;
    } else {
        frame.owner = name.substr(0, scope);
        frame.method = name.substr(scope + 2);
    }
    return frame;
}

bool StackFrame::BelongsToLogger() const {
    return Contains(owner, "vialto::nimbra::io");
}

StackTrace CaptureStackTrace() {
    std::array<void*, kMostFrames> addresses{};
    const auto count = static_cast<size_t>(backtrace(addresses.data(), kMostFrames));
    StackTrace stack;
    for (void* address : std::span(addresses).first(count)) {
        Dl_info symbol{};
        const bool named = dladdr(address, &symbol) != 0 && symbol.dli_sname != nullptr;
        // A call without a known name still gets an empty frame, which keeps the depth of the
        // stack right.
        stack.push_back(StackFrame::FromSignature(named ? Demangle(symbol.dli_sname) : ""));
    }
    return stack;
}

}  // namespace vialto::nimbra::io
