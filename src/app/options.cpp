/*
 * Turns the command line into `Options`. `Parse` walks the arguments once, takes a path from the
 * same or the next argument where an option needs one, and fills in the default data folder at the
 * end. A repeated option overwrites the earlier value.
 */
#include "app/options.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "desktop/launch_error.hpp"

namespace vialto::app {
namespace {

using desktop::CommandLineError;
using desktop::LaunchError;

// Tries `XDG_DATA_HOME`, then `HOME`. The folder is only named here, not created.
Path DefaultDataFolder() {
    // By convention a relative XDG_DATA_HOME counts as unset.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && Path(dataHome).is_absolute()) return Path(dataHome) / "vialto";
    const char* home = std::getenv("HOME");
    // An empty `HOME` counts as unset; otherwise the result would be a path relative to the
    // working directory.
    if (home && *home) return Path(home) / ".local/share/vialto";
    throw LaunchError("Neither XDG_DATA_HOME nor HOME is set: give a data folder with --data-dir");
}

}  // namespace

Options Options::Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Without an equals sign `find` gives `npos`, and the name is the whole argument.
        const std::string name = argument.substr(0, argument.find('='));
        const auto takePath = [&] {
            std::string value;
            if (name != argument) {
                // For `--data-dir=/tmp/x` the name has 10 characters, so the value starts at 11
                // and is `/tmp/x`.
                value = argument.substr(name.size() + 1);
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                // Moves the loop past the value too. A next argument that starts with two dashes
                // is not taken, so `--journal --debug` is an error and not a file called
                // `--debug`; such a path needs the form with the equals sign.
                value = arguments[++i];
            }
            // `--journal=` ends here as well.
            if (value.empty()) throw CommandLineError(fmt::format("The option {} needs a path", name));
            return std::filesystem::absolute(value);
        };

        if (name == "--data-dir") {
            options.dataFolder = takePath();
        } else if (name == "--device") {
            options.deviceFile = takePath();
        } else if (name == "--journal") {
            options.journalFile = takePath();
        } else if (argument == "--debug") {
            // The switches compare the whole argument, so `--debug=1` is refused as unknown.
            options.debug = true;
        } else if (argument == "--console") {
            options.console = ConsoleKind::Retained;
        } else if (argument == "--console=legacy") {
            options.console = ConsoleKind::Legacy;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            throw CommandLineError(fmt::format("Unknown option '{}'; --help lists the options", argument));
        }
    }
    // Help and version need no data folder, so they work even where none can be found.
    if (options.dataFolder.empty() && !options.help && !options.version) options.dataFolder = DefaultDataFolder();
    return options;
}

std::string_view Options::Help() {
    return R"(  --data-dir DIR      keep the player's data in DIR (default: $XDG_DATA_HOME/vialto)
  --device FILE       lay FILE over assets/device.json; see docs/device.md
  --journal FILE      append every call that reaches a stand-in to FILE
  --debug             run as a debug package, with the developer overlay
  --console[=legacy]  show the debug console (debug packages only)
  --help              show this text
  --version           show the version
)";
}

}  // namespace vialto::app
