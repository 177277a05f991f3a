#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vialto::nimbra::io {

/// One call of a stack. What isn't known is empty.
struct StackFrame {
    /// Takes apart a name such as "game::Board::Move(int, int)".
    static StackFrame FromSignature(std::string_view signature);

    /// True of the calls inside the Android logger itself.
    bool BelongsToLogger() const;

    /// The function's class or namespace.
    std::string owner;
    std::string method;
    /// Their types, with commas between them.
    std::string parameters;
    std::string file;
    int line = 0;
};

/// Innermost call first.
using StackTrace = std::vector<StackFrame>;

/// The calling thread's stack, with the names that the program exports and without files.
StackTrace CaptureStackTrace();

}  // namespace vialto::nimbra::io
