#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/files.hpp"

namespace vialto::test {

/// A program that a test talks to by lines. It is killed if it is still running when this goes.
class ChildProcess {
public:
    /// Its standard error goes to `errorFile`.
    ChildProcess(const Path& program, std::vector<std::string> arguments, const Path& errorFile);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    void WriteLine(const std::string& line);
    /// Nothing once its output has ended.
    std::optional<std::string> ReadLine();

    pid_t Id() const { return _id; }
    void Signal(int signal) const;
    /// Ends its input and waits for it. Gives its exit status, or 128 plus the signal that killed it.
    int Finish();

private:
    pid_t _id = 0;
    std::FILE* _input = nullptr;
    std::FILE* _output = nullptr;
    std::optional<int> _status;
};

}  // namespace vialto::test
