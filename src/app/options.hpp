#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.hpp"

namespace vialto::app {

enum class ConsoleKind { None, Retained, Legacy };

/// The command line, which the game and the test driver share.
struct Options {
    /// Takes "--name VALUE" and "--name=VALUE". Throws `desktop::CommandLineError` for an option that it can't take,
    /// and `desktop::LaunchError` if no data folder is given and none can be found.
    static Options Parse(const std::vector<std::string>& arguments);

    /// The lines of `--help` that list the options.
    static std::string_view Help();

    Path dataFolder;
    std::optional<Path> deviceFile;
    std::optional<Path> journalFile;
    bool debug = false;
    ConsoleKind console = ConsoleKind::None;
    bool help = false;
    bool version = false;
};

}  // namespace vialto::app
