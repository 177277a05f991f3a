/*
 * Spawns a program with pipes as its standard input and output and talks to it in lines through
 * stdio streams. `_status` stays empty until the child has been waited for; `Signal` and `Finish`
 * go by it, so neither uses the process id after that, when the system may have given it to
 * another process. `WriteLine` must not follow `Finish`, which closes the input.
 */
#include "support/child_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>

namespace vialto::test {

ChildProcess::ChildProcess(const Path& program, std::vector<std::string> arguments, const Path& errorFile) {
    // Otherwise a write to a child that has already exited would end the test process too.
    std::signal(SIGPIPE, SIG_IGN);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    // These point into the strings of `arguments`, which must not change before the spawn.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = posix_spawn(&_id, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // While this process held the child's end open, `ReadLine` would never see the output end.
    close(output[1]);
    if (error != 0) throw std::system_error(error, std::generic_category(), program);
    _input = fdopen(input[1], "w");
    _output = fdopen(output[0], "r");
}

ChildProcess::~ChildProcess() {
    Signal(SIGKILL);
    Finish();
    std::fclose(_output);
}

void ChildProcess::WriteLine(const std::string& line) {
    std::fprintf(_input, "%s\n", line.c_str());
    std::fflush(_input);
}

std::optional<std::string> ChildProcess::ReadLine() {
    std::string line;
    for (int c = std::fgetc(_output); c != '\n'; c = std::fgetc(_output)) {
        // A last line without a newline is dropped.
        if (c == EOF) return std::nullopt;
        line += static_cast<char>(c);
    }
    return line;
}

void ChildProcess::Signal(int signal) const {
    if (!_status) kill(_id, signal);
}

int ChildProcess::Finish() {
    constexpr int kKilledBase = 128;
    if (!_status) {
        // Must come before the wait: a child that reads until its input ends would otherwise never
        // exit.
        std::fclose(_input);
        int status = 0;
        waitpid(_id, &status, 0);
        // A child killed by SIGKILL, signal 9, gives 137.
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBase + WTERMSIG(status);
    }
    return *_status;
}

}  // namespace vialto::test
