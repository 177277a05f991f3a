// The least program that shows what the game shows: a window of the game's size, the pictures of the fullest board
// rasterised once, and those pictures copied at sixty frames a second until it is closed or sent SIGTERM.
//
//   vialto-bare [WIDTH HEIGHT]   (540 960 if not given)
//
// With VIALTO_MARK_FIRST_FRAME set it writes "first frame" to standard error once the first frame is shown, as the
// game does, and at the end it writes its peak resident memory, and its resident, proportional and anonymous memory.
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <SDL.h>

#include "bare_scene.hpp"
#include "engine/render/screen.hpp"

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr std::chrono::nanoseconds kFrame{1'000'000'000 / 60};

volatile std::sig_atomic_t quitSignal = 0;

void NoteQuit(int /*signal*/) {
    quitSignal = 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : kDefaultWidth;
    const int height = argc > 2 ? std::atoi(argv[2]) : kDefaultHeight;
    std::signal(SIGTERM, NoteQuit);
    std::signal(SIGINT, NoteQuit);

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
    SDL_GetRendererOutputSize(device, &outputWidth, &outputHeight);
    vialto::Screen::Set({.size = {outputWidth, outputHeight}});

    {
        vialto::bench::BareScene scene(*device);
        const bool mark = std::getenv("VIALTO_MARK_FIRST_FRAME") != nullptr;
        auto due = std::chrono::steady_clock::now();
        for (bool shown = false, open = true; open && !quitSignal;) {
            for (SDL_Event event; SDL_PollEvent(&event);) open = open && event.type != SDL_QUIT;
            scene.DrawFrame();
            if (!shown && mark) std::fputs("first frame\n", stderr);
            shown = true;
            due = std::max(due + kFrame, std::chrono::steady_clock::now());
            std::this_thread::sleep_until(due);
        }
    }
    SDL_DestroyRenderer(device);
    SDL_DestroyWindow(window);
    SDL_Quit();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak resident memory: %ld kB\n", usage.ru_maxrss);
    // What of it is the program's own, and what mapped files that other programs may share.
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        if (line.starts_with("Rss:") || line.starts_with("Pss:") || line.starts_with("Anonymous:"))
            std::fprintf(stderr, "at the end, %s\n", line.c_str());
    }
    return 0;
}
