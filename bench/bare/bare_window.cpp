// The least program that shows what the game shows: a window of the game's size, the pictures of the fullest board
// rasterised once, and those pictures copied at sixty frames a second until it is closed or sent SIGTERM. `kUsage`
// below tells how to run it.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL.h>

#include "bare_scene.hpp"
#include "engine/render/screen.hpp"

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
// Whole nanoseconds: the division gives 16,666,666.
constexpr std::chrono::nanoseconds kFrame{1'000'000'000 / 60};

constexpr char kUsage[] = R"(Usage: vialto-bare [WIDTH HEIGHT]
The least program that shows what the game shows, for vialto-figures to measure the game
against: it opens a window, rasterises the pictures of the game's fullest board once, and
copies them to the window at sixty frames a second until it is closed or sent SIGTERM. With
VIALTO_MARK_FIRST_FRAME set it writes "first frame" to standard error once the first frame
is shown, as the game does; at the end it writes its peak resident memory, and its resident,
proportional and anonymous memory.

  WIDTH HEIGHT    the window's size in pixels, 540 by 960 if not given
  --help          this text
)";
constexpr int kLeastSide = 1;
constexpr int kLargestSide = 16384;

// Of a type that a signal handler may write while the main loop reads it.
volatile std::sig_atomic_t quitSignal = 0;

void NoteQuit(int /*signal*/) {
    quitSignal = 1;
}

/// A side of the window, or nothing for a text that is not one.
std::optional<int> SideOf(std::string_view text) {
    int side = 0;
    for (const char digit : text) {
        // Testing `side` before it grows keeps it from overflowing: it is at most 16384 here, so
        // the next line gives 163,849 at most. "99999" gets through the loop and is refused below.
        if (digit < '0' || digit > '9' || side > kLargestSide) return std::nullopt;
        side = side * 10 + (digit - '0');
    }
    // Refuses an empty text, "0" and "16385". Leading zeros do no harm: "0540" is 540.
    if (text.empty() || side < kLeastSide || side > kLargestSide) return std::nullopt;
    return side;
}

}  // namespace

// Exits with 0 after the usage or a normal run, 1 if SDL can't open a display or draw, and 2 for
// wrong arguments.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (std::ranges::find(arguments, "--help") != arguments.end() ||
        std::ranges::find(arguments, "-h") != arguments.end()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // With any other count of arguments both sides take their defaults, so the count itself is
    // tested below.
    const std::optional<int> width = arguments.size() == 2 ? SideOf(arguments[0]) : kDefaultWidth;
    const std::optional<int> height = arguments.size() == 2 ? SideOf(arguments[1]) : kDefaultHeight;
    if ((arguments.size() != 0 && arguments.size() != 2) || !width || !height) {
        std::string given;
        for (const std::string_view argument : arguments) given += (given.empty() ? "" : " ") + std::string(argument);
        std::fprintf(stderr, "vialto-bare: \"%s\" is not WIDTH HEIGHT; see vialto-bare --help\n", given.c_str());
        return 2;
    }
    std::signal(SIGTERM, NoteQuit);
    std::signal(SIGINT, NoteQuit);

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Keeps SDL from putting in handlers of its own, so that SIGTERM and SIGINT end the loop
    // through `quitSignal`. It has to be set before `SDL_Init`.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No display: %s\n", SDL_GetError());
        return 1;
    }
    // Hidden until there is a renderer to draw into it.
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, *width, *height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // SDL stops batching by default when a render driver is asked for by name, as
    // `SDL_RENDER_DRIVER` does. The hint is read as the renderer is created, so it comes first.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* device = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!device) {
        std::fprintf(stderr, "Cannot draw: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
    SDL_ShowWindow(window);
    int outputWidth = 0;
    int outputHeight = 0;
    // On a high-density display the output can have more pixels than the window's size says.
    // `BareScene` lays itself out by `Screen`, so this size must be set before the scene is made.
    SDL_GetRendererOutputSize(device, &outputWidth, &outputHeight);
    vialto::Screen::Set({.size = {outputWidth, outputHeight}});

    {
        // The block around the scene ends its life, and its textures', before the renderer is
        // destroyed.
        vialto::bench::BareScene scene(*device);
        const bool mark = std::getenv("VIALTO_MARK_FIRST_FRAME") != nullptr;
        auto due = std::chrono::steady_clock::now();
        for (bool shown = false, open = true; open && !quitSignal;) {
            // Empties the whole queue; once a quit is seen, later events can't open the window
            // again. The frame below is still drawn before the loop ends.
            for (SDL_Event event; SDL_PollEvent(&event);) open = open && event.type != SDL_QUIT;
            scene.DrawFrame();
            // Written only after `DrawFrame` has presented. `Launch` in figures.cpp waits for this
            // very text to time the launch.
            if (!shown && mark) std::fputs("first frame\n", stderr);
            shown = true;
            // A late frame moves the schedule on rather than being made up by a burst. With `due`
            // at 100 ms, a frame done at 105 waits until about 116.7; one done at 130 sets `due`
            // to 130 and doesn't wait.
            due = std::max(due + kFrame, std::chrono::steady_clock::now());
            std::this_thread::sleep_until(due);
        }
    }
    SDL_DestroyRenderer(device);
    SDL_DestroyWindow(window);
    SDL_Quit();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives `ru_maxrss` in kB. Being a peak, it still counts the textures freed above.
    std::fprintf(stderr, "peak resident memory: %ld kB\n", usage.ru_maxrss);
    // What of it is the program's own, and what mapped files that other programs may share.
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        // The colons keep out longer names such as "Pss_Anon:". figures.cpp searches for "at the
        // end, Anonymous:", so the wording here must match it.
        if (line.starts_with("Rss:") || line.starts_with("Pss:") || line.starts_with("Anonymous:"))
            std::fprintf(stderr, "at the end, %s\n", line.c_str());
    }
    return 0;
}
