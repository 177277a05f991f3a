#include "app/program.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "base/text.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto::app {

int Program::Main(int argc, char** argv, const std::function<void(const Options&)>& run) const {
    constexpr int kBadCommandLine = 2;
    std::optional<Options> options;
    try {
        options = Options::Parse({argv + 1, argv + argc});
        if (options->help) {
            fmt::print("Usage: {} [options]\n\n{}\n\nOptions:\n{}", name, description, Options::Help());
        } else if (options->version) {
            fmt::print("{} {}\n", name, version);
        } else {
            run(*options);
            if (!FrameLoop::QuitFailure().empty()) throw std::runtime_error(FrameLoop::QuitFailure());
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, ReplaceAll(error.what(), "\n", " "));
        return options ? EXIT_FAILURE : kBadCommandLine;
    }
}

}  // namespace vialto::app
