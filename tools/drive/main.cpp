/*
 * Runs the driver as a command line program: one line in, one line of JSON out, until the input
 * ends, the game quits or an answer can't be written. The launch itself goes through
 * Program::Main, which is handed Run.
 */
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "app/launch.hpp"
#include "app/program.hpp"
#include "base/text.hpp"
#include "driver.hpp"

namespace vialto::drive {
namespace {

constexpr char kDescription[] = R"(The whole game without a window, on a virtual clock at 60 frames a second.
It reads one command a line and answers each with one line of JSON.
Points are pixels from the top left corner, as in a screenshot. An answer tells the scene, the panels and those of
those on their way out or in, what covers the game (a change of screen, an ad, or the overlay that waits for one),
the level, its mode and state, the tubes, and the buttons and texts that can be pressed and seen. The answer to quit
names the files whose latest changes are lost, and counts each of them among the errors.

Commands:
  wait SECONDS    tap X Y    drag X Y X2 Y2    type TEXT
  pause    resume    look    shot FILE.png    quit)";

/// Standard output is for answers alone: whatever else is written there joins the log.
std::FILE* TakeStandardOutput() {
    // The copy has to be made first, because dup2 then points the standard descriptor at the error
    // stream.
    std::FILE* answers = fdopen(dup(STDOUT_FILENO), "w");
    if (!answers) throw std::runtime_error("There is no standard output to answer on");
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return answers;
}

void Run(const app::Options& options) {
    // Comes before the launch, so that nothing printed while starting can mix with the answers.
    std::FILE* answers = TakeStandardOutput();
    Driver driver(app::Launch::Prepare(options));
    for (std::string line; driver.IsRunning() && std::getline(std::cin, line);) {
        if (IsBlank(line)) continue;
        const std::string answer = DumpJson(driver.Execute(line)) + '\n';
        // Flushed after each answer, since whoever sent the command may wait for it before sending
        // the next.
        if (std::fputs(answer.c_str(), answers) < 0 || std::fflush(answers) != 0) break;
    }
    // Covers the ends that had no "quit" command, such as the end of the input.
    driver.Quit();
}

}  // namespace
}  // namespace vialto::drive

int main(int argc, char** argv) {
    const vialto::app::Program program{"vialto-drive", VIALTO_VERSION, vialto::drive::kDescription};
    return program.Main(argc, argv, vialto::drive::Run);
}
