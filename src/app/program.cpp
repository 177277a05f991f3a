/*
 * Runs a program from command line to exit status. `Main` parses the options, answers help or
 * version itself or calls `run`, and then looks for a failure that the frame loop kept and for
 * files still owed to the disk. Exceptions from any of these steps meet in one handler, which
 * picks between status 1 and 2.
 */
#include "app/program.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.hpp"
#include "desktop/launch_error.hpp"
#include "desktop/state_file.hpp"
#include "engine/scene/frame_loop.hpp"
#include "framework/archive/archive_io.hpp"

namespace vialto::app {

namespace {

// `ExitStatusHelp` spells these numbers out, so a change here needs one there.
constexpr int kBadCommandLine = 2;
constexpr int kChangesLost = 3;

}  // namespace

// Gathers what the archive and the state files each still owe. The paths are shortened by text
// alone, without touching the disk: under `/d/vialto`, `/d/vialto/a/b.json` becomes `a/b.json`.
std::vector<std::string> Program::LostFiles(const Path& dataFolder) {
    std::vector<Path> files = nimbra::ArchiveIo::OwedFiles();
    for (Path& file : desktop::StateFile::Owed()) files.push_back(std::move(file));
    std::vector<std::string> names;
    for (const Path& file : files) names.push_back(file.lexically_relative(dataFolder).generic_string());
    // Makes the message independent of the order in which the two sources list their files.
    std::ranges::sort(names);
    return names;
}

int Program::Main(int argc, char** argv, const std::function<void(const Options&)>& run) const {
    // Stays empty if parsing throws, which is how the handler knows that the command line was at
    // fault. A missing data folder therefore gives 2 as well, though it is a plain `LaunchError`.
    std::optional<Options> options;
    try {
        // Skips the program's own name.
        options = Options::Parse({argv + 1, argv + argc});
        if (options->help) {
            fmt::print("Usage: {} [options]\n\n{}\n\nOptions:\n{}\nExit status:\n{}", name, description,
                       Options::Help(), ExitStatusHelp());
        } else if (options->version) {
            fmt::print("{} {}\n", name, version);
        } else {
            run(*options);
            // A failure during the loop ends it without an exception, so it is thrown here to
            // reach the handler. It comes before the check for lost files: if both apply, the
            // status is 1.
            if (!FrameLoop::QuitFailure().empty()) throw std::runtime_error(FrameLoop::QuitFailure());
            // The quit has tried every owed file once more: what is still owed is lost, and the player must hear so.
            if (const std::vector<std::string> lost = LostFiles(options->dataFolder); !lost.empty()) {
                const std::string files = lost.size() == 1 ? "1 file" : fmt::format("{} files", lost.size());
                fmt::print(stderr, "{}: the latest changes of {} could not be stored, and are lost: {}\n", name, files,
                           Join(lost, ", "));
                return kChangesLost;
            }
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Line breaks become spaces to keep the report to one line.
        fmt::print(stderr, "{}: {}\n", name, ReplaceAll(error.what(), "\n", " "));
        // Some options are checked only against the device file, once the command line has been read.
        const bool commandLine = !options || dynamic_cast<const desktop::CommandLineError*>(&error) != nullptr;
        return commandLine ? kBadCommandLine : EXIT_FAILURE;
    }
}

std::string_view Program::ExitStatusHelp() {
    return R"(  0  the game ended, and everything it changed is stored
  1  it failed; standard error says why
  2  the command line is wrong
  3  it quit while the disk still took no writes: standard error names the files whose latest changes are lost
)";
}

}  // namespace vialto::app
