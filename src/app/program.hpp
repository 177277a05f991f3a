#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.hpp"

namespace vialto::app {

/// What the game and the test driver share as programs.
struct Program {
    /// Reads the command line, answers `--help` and `--version`, and otherwise calls `run`. An exception becomes one
    /// line on standard error. Gives the exit status: 2 for a bad command line, 1 for any other failure, and 3, with a
    /// line on standard error that names the files, if `run` ended with changes that the disk never took.
    int Main(int argc, char** argv, const std::function<void(const Options&)>& run) const;

    /// The lines of `--help` that explain the exit status.
    static std::string_view ExitStatusHelp();
    /// The files, under `dataFolder`, whose latest changes the disk has not taken: once the game has quit, those that
    /// are lost, and make the exit status 3.
    static std::vector<std::string> LostFiles(const Path& dataFolder);

    std::string_view name;
    std::string_view version;
    std::string_view description;
};

}  // namespace vialto::app
