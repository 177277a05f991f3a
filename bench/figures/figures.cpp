// Measures the game against `vialto-bare`, which opens the same window and draws the same pictures, and prints each
// figure against its bound. `kUsage` below lists the ways to run it.
//
// Frames are timed with the whole game in this program's children, drawn by the software renderer beside the bare
// scene, one frame of each in turn: the board and four moments on it, then every moment of play that changes the
// screen, each walk in a child of its own, and a launch, cold from its first frame through the consent's accept to the
// first board, and warm until home has settled. Each moment's line gives
// its slowest frame, in ms and against the bare scene's median, the frames over the bound, and what the slowest drew.
// The memory of each walk is its peak, and resident, proportional, anonymous and mapped font pages apart at its
// fullest. The launch, from exec to the first frame shown, and the peak memory at a launch are those of the programs
// themselves in a real window, in turns, over several launches; with no display it starts itself under xvfb-run. Last,
// the game's memory in its own window, on either renderer, over rounds of play, at the board after every panel, each
// time once it has rested long enough for what no frame draws to be given back, against the bare program's as it ran in
// a window of the same size. The thousand-level run is the longer `vialto-endurance`. With --against, the frames or
// the moments of a second build are taken in turns with this one's and printed beside them.
#include "figures.hpp"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "game_frames.hpp"

namespace vialto::bench {
namespace {

constexpr int kLaunches = 5;
/// The first level of fourteen tubes.
constexpr int kLevel = 165;
/// How long each program runs after its first frame, for its memory to reach its peak.
constexpr std::chrono::seconds kSettle{6};
constexpr std::chrono::seconds kRestFrom{2};
/// Launches of each program on each renderer for the window at rest.
constexpr int kRestLaunches = 3;
/// At rest, the game's window takes no more of the processor than the bare one's, give or take the noise.
constexpr double kRestBound = 1.25;
constexpr std::chrono::seconds kPatience{60};
constexpr double kLaunchBound = 2;
constexpr double kMemoryBound = 60;
constexpr char kFirstFrame[] = "first frame\n";
/// Names the file through which the board's frames hand their bare median to the moments.
constexpr char kBareFileVariable[] = "VIALTO_FIGURES_BARE";
/// Names the file through which each walk hands its memory to the run.
constexpr char kMemoryFileVariable[] = "VIALTO_FIGURES_MEMORY";
/// Names the window's size, as "1080x1920".
constexpr char kSizeVariable[] = "VIALTO_FIGURES_SIZE";
/// Names the one renderer that windows are measured on, "software" or "opengl".
constexpr char kRendererVariable[] = "VIALTO_FIGURES_RENDERER";
/// The windows whose memory is measured when none is named: the design size, and half of it.
constexpr glm::ivec2 kSmallWindow{540, 960};
constexpr glm::ivec2 kLargeWindow{1080, 1920};
/// Around the window on the display that this program makes itself, for the title bar and the desktop's edges.
constexpr int kDesktopMargin = 200;
/// Takes a second build's figures beside this one's.
constexpr char kAgainst[] = "--against";
constexpr int kAgainstRuns = 3;

using Stopwatch = std::chrono::steady_clock;

constexpr char kUsage[] = R"(Usage: vialto-figures [OPTION]
Measures the game's frames, launch, memory and window at rest against vialto-bare, which
draws the same pictures in the same window, and prints each figure against its bound. With
no option it measures everything, in real windows (under xvfb-run where there is no display),
for several minutes.

  --frames [LEVEL SEED]     only the game's frames, on another board and seed (165 and 1)
  --moments                 only the moments of play and the launch's first second, each
                            walk in a child of its own; no display needed
  --walk NAME               one walk through moments of play: {}
  --launch cold|warm DIR    a launch into the data folder DIR: cold through the consent to
                            the first board, warm after cold, until home has settled
  --window-memory [MINUTES] only the memory of the game in its own window, at 540x960 and
                            at 1080x1920, on each renderer: rounds of real play (every
                            panel, a rewarded ad, a win, the next level), at the board after
                            each once it has rested, with the processor time of the rest;
                            three rounds, or as many as MINUTES take
  --help                    this text

  --frames and --moments take, last, --against DIR: the same figures of the build in DIR
  (say another checkout's build/release) are then taken too, that build's and this one's
  in turns, three runs of each, and each figure is printed beside its counterpart.

Environment:
  VIALTO_FIGURES_SIZE=WxH   a window of that size rather than 540x960 (for --window-memory,
                            rather than both sizes)
  VIALTO_FIGURES_RENDERER=software|opengl
                            windows on that renderer alone rather than on both (for
                            --window-memory and the window at rest)
)";

/// What the arguments ask for: nothing to run if they ask for the usage or are refused, with the status to exit with.
/// Every option is named here, so that a mistyped one is refused before anything starts.
std::optional<int> HelpOrRefusal(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (std::ranges::find(arguments, "--help") != arguments.end() ||
        std::ranges::find(arguments, "-h") != arguments.end()) {
        std::string walks;
        for (const std::string& walk : Walks()) walks += (walks.empty() ? "" : ", ") + walk;
        fmt::print(kUsage, walks);
        return 0;
    }
    if (arguments.empty()) return std::nullopt;
    const auto isWhole = [](std::string_view text) {
        return !text.empty() && std::ranges::all_of(text, [](char digit) { return digit >= '0' && digit <= '9'; });
    };
    const auto isNumber = [](std::string_view text) {
        return !text.empty() && std::ranges::count(text, '.') <= 1 &&
               std::ranges::all_of(text, [](char digit) { return digit == '.' || (digit >= '0' && digit <= '9'); });
    };
    const std::vector<std::string> walks = Walks();
    using Rest = std::span<const std::string_view>;
    // Each option, and whether it takes what follows it.
    const std::pair<std::string_view, std::function<bool(Rest)>> options[] = {
        {"--frames",
         [&](Rest rest) { return rest.empty() || (rest.size() == 2 && isWhole(rest[0]) && isWhole(rest[1])); }},
        {"--moments", [](Rest rest) { return rest.empty(); }},
        {"--walk", [&](Rest rest) { return rest.size() == 1 && std::ranges::find(walks, rest[0]) != walks.end(); }},
        {"--launch", [](Rest rest) { return rest.size() == 2 && (rest[0] == "cold" || rest[0] == "warm"); }},
        {"--window-memory", [&](Rest rest) { return rest.empty() || (rest.size() == 1 && isNumber(rest[0])); }},
        // How the program runs its own children, not for people.
        {"--window-walk", [](Rest rest) { return rest.size() == 5; }},
    };
    const std::string option(arguments[0]);
    const auto known = std::ranges::find(options, arguments[0], [](const auto& entry) { return entry.first; });
    if (known != std::end(options) && known->second(Rest(arguments).subspan(1))) return std::nullopt;
    std::fprintf(stderr, "vialto-figures: %s %s; see vialto-figures --help\n",
                 known == std::end(options) ? "unknown option" : "wrong arguments for", option.c_str());
    return 2;
}

struct Launched {
    double firstFrameMs = 0;
    double peakMb = 0;
    /// Processor time, of all its threads, in each second at rest.
    double restMsPerSecond = 0;
    /// Anonymous memory at the end, where the program tells it.
    double anonymousMb = 0;
    /// Resident and anonymous memory as it ran, just before it was told to end.
    double runningResidentMb = 0;
    double runningAnonymousMb = 0;
};

/// A field of a process's summary of its mappings, in MB.
double RollupMegabytes(pid_t process, std::string_view field) {
    std::ifstream file(fmt::format("/proc/{}/smaps_rollup", process));
    const std::string rollup((std::istreambuf_iterator<char>(file)), {});
    const size_t at = rollup.find(fmt::format("\n{}:", field));
    return at == std::string::npos ? 0 : std::atof(rollup.c_str() + at + field.size() + 2) / 1024;
}

/// The number of kB after `label` in `log`, in MB, or 0.
double MegabytesAfter(const std::string& log, std::string_view label) {
    const size_t at = log.find(label);
    return at == std::string::npos ? 0 : std::atof(log.c_str() + at + label.size()) / 1024;
}

/// The processor time that a process has taken so far, of all its threads.
std::chrono::duration<double, std::milli> ProcessorTime(pid_t process) {
    std::ifstream file(fmt::format("/proc/{}/stat", process));
    std::string stat((std::istreambuf_iterator<char>(file)), {});
    // Past the name in brackets, which may hold spaces, the fields from the third on.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int skipped = 3; skipped < 14; ++skipped) fields >> field;
    double userTicks = 0;
    double systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return std::chrono::duration<double>((userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK)));
}

/// What the environment of a launch says of the renderer. Empty for SDL's own choice.
using Environment = std::vector<std::pair<std::string, std::string>>;

/// Runs `arguments` with the first-frame mark on, for `kSettle` after that, then sends SIGTERM. From `kRestFrom` after
/// the first frame until then the window is taken to be at rest.
Launched Launch(std::vector<std::string> arguments, const Environment& environment = {}) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("No pipe");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = Stopwatch::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("VIALTO_MARK_FIRST_FRAME", "1", 1);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);

    std::string log;
    std::optional<Stopwatch::time_point> shown;
    std::optional<std::pair<Stopwatch::time_point, std::chrono::duration<double, std::milli>>> restStart;
    double restMsPerSecond = 0;
    bool signalled = false;
    double runningResident = 0;
    double runningAnonymous = 0;
    for (char buffer[4096];;) {
        const auto now = Stopwatch::now();
        if (shown && !restStart && now - *shown >= kRestFrom) restStart.emplace(now, ProcessorTime(child));
        if (!signalled && (shown ? now - *shown >= kSettle : now - start >= kPatience)) {
            if (restStart) {
                const std::chrono::duration<double> rested = now - restStart->first;
                restMsPerSecond = (ProcessorTime(child) - restStart->second).count() / rested.count();
            }
            runningResident = RollupMegabytes(child, "Rss");
            runningAnonymous = RollupMegabytes(child, "Anonymous");
            kill(child, SIGTERM);
            signalled = true;
        }
        pollfd ready{.fd = pipeEnds[0], .events = POLLIN};
        if (poll(&ready, 1, 50) <= 0) continue;
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        log.append(buffer, static_cast<size_t>(got));
        if (!shown && log.find(kFirstFrame) != std::string::npos) shown = Stopwatch::now();
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!shown)
        throw std::runtime_error(fmt::format("{} showed no frame; its log ends:\n{}", arguments[0],
                                             log.substr(log.size() - std::min<size_t>(log.size(), 3000))));
    return {.firstFrameMs = std::chrono::duration<double, std::milli>(*shown - start).count(),
            .peakMb = static_cast<double>(usage.ru_maxrss) / 1024,
            .restMsPerSecond = restMsPerSecond,
            .anonymousMb = MegabytesAfter(log, "at the end, Anonymous:"),
            .runningResidentMb = runningResident,
            .runningAnonymousMb = runningAnonymous};
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

Path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vialto-figures-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a folder to measure in");
    return pattern;
}

/// Runs this program with `arguments` in a child whose log goes to `log`. Gives its peak memory, or nothing if it
/// failed.
std::optional<double> RunChild(const Path& self, std::vector<std::string> arguments, const Path& log) {
    arguments.insert(arguments.begin(), self.string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (std::freopen(log.c_str(), "a", stderr) == nullptr) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fmt::print("{} could not all be measured: see {}\n",
                   arguments[1] + (arguments.size() > 2 ? " " + arguments[2] : ""), log.string());
        return std::nullopt;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Every moment of play and the launch's first second, each walk in a child. Gives the memory of the walk with the
/// largest peak.
WalkMemory MeasureMomentsInChildren(const Path& self, const Path& log) {
    // Without the board's frames before them, the moments measure their own bare scene.
    if (!SharedBare()) RunChild(self, {"--frames"}, log);
    const Path memoryFile = std::filesystem::temp_directory_path() / fmt::format("vialto-figures-memory-{}", getpid());
    std::filesystem::remove(memoryFile);
    setenv(kMemoryFileVariable, memoryFile.c_str(), 1);
    for (const std::string& walk : Walks()) RunChild(self, {"--walk", walk}, log);
    const Path folder = MakeFolder();
    for (const char* launch : {"cold", "warm"}) RunChild(self, {"--launch", launch, folder.string()}, log);
    std::filesystem::remove_all(folder);

    WalkMemory largest;
    std::ifstream walked(memoryFile);
    for (WalkMemory memory; walked >> memory.walk >> memory.peak >> memory.resident >> memory.proportional >>
                            memory.anonymous >> memory.fonts;) {
        if (memory.peak > largest.peak) largest = memory;
    }
    std::filesystem::remove(memoryFile);
    return largest;
}

/// The renderers that a window is measured on: both, or the one that VIALTO_FIGURES_RENDERER names. SDL presents even
/// a software screen through OpenGL unless told otherwise, so the software renderer is measured with that off.
std::vector<std::pair<std::string, Environment>> Renderers() {
    std::vector<std::pair<std::string, Environment>> renderers{
        {"software", {{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}},
        {"OpenGL", {{"SDL_RENDER_DRIVER", "opengl"}}},
    };
    const char* wanted = std::getenv(kRendererVariable);
    if (!wanted || !*wanted) return renderers;
    const auto named = std::ranges::find_if(renderers, [&](const auto& renderer) {
        return std::ranges::equal(renderer.first, std::string_view(wanted),
                                  [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    });
    if (named == renderers.end()) {
        throw std::runtime_error(fmt::format("{} names no renderer of these: software, opengl", kRendererVariable));
    }
    return {*named};
}

/// The processor time of each window at rest, on each renderer.
void MeasureRest(const Path& programs) {
    for (const auto& [renderer, environment] : Renderers()) {
        std::vector<double> game, bare;
        for (int launch = 0; launch < kRestLaunches; ++launch) {
            bare.push_back(
                Launch({programs / "vialto-bare", std::to_string(Window().x), std::to_string(Window().y)}, environment)
                    .restMsPerSecond);
            const Path folder = MakeFolder();
            Files::WriteAtomically(folder / "device.json", DeviceOverlay());
            game.push_back(
                Launch({programs / "vialto", "--data-dir", folder / "data", "--device", folder / "device.json"},
                       environment)
                    .restMsPerSecond);
            std::filesystem::remove_all(folder);
        }
        const double ratio = Median(game) / Median(bare);
        fmt::print(
            "{:<44} {:8.1f} ms/s bare {:8.1f} ms/s {:6.2f} × (at most {}) {}   processor time a second, "
            "medians of {} launches each, the consent dialog at rest\n",
            "window at rest, " + renderer, Median(game), Median(bare), ratio, kRestBound,
            ratio <= kRestBound ? "ok" : "MISSED", kRestLaunches);
        std::fflush(stdout);
    }
}

/// The bare program's memory: the median of its peaks, and of its anonymous memory at the end.
struct BareMemory {
    double peak = 0;
    double anonymous = 0;
};

BareMemory MeasureLaunches(const Path& programs) {
    std::vector<double> gameTimes, bareTimes, gamePeaks, barePeaks, bareAnonymous;
    for (int launch = 0; launch < kLaunches; ++launch) {
        const Launched bare =
            Launch({programs / "vialto-bare", std::to_string(Window().x), std::to_string(Window().y)});
        const Path folder = MakeFolder();
        Files::WriteAtomically(folder / "device.json", DeviceOverlay());
        const Launched game =
            Launch({programs / "vialto", "--data-dir", folder / "data", "--device", folder / "device.json"});
        std::filesystem::remove_all(folder);
        bareTimes.push_back(bare.firstFrameMs);
        barePeaks.push_back(bare.peakMb);
        bareAnonymous.push_back(bare.anonymousMb);
        gameTimes.push_back(game.firstFrameMs);
        gamePeaks.push_back(game.peakMb);
    }
    Ratio("launch to first frame", Median(gameTimes), Median(bareTimes), kLaunchBound,
          fmt::format("medians of {} launches each, in turns", kLaunches));
    const double above = Median(gamePeaks) - Median(barePeaks);
    fmt::print("{:<44} {:8.1f} MB   bare {:8.1f} MB   {:+6.1f} MB (at most +{} MB) {}\n", "peak memory",
               Median(gamePeaks), Median(barePeaks), above, kMemoryBound, above <= kMemoryBound ? "ok" : "MISSED");
    MeasureRest(programs);
    return {.peak = Median(barePeaks), .anonymous = Median(bareAnonymous)};
}

/// The windows whose memory is measured: the one that VIALTO_FIGURES_SIZE names, or else the phone's of the design
/// size and one of half that.
std::vector<glm::ivec2> WindowSizes() {
    if (std::getenv(kSizeVariable)) return {Window()};
    return {kSmallWindow, kLargeWindow};
}

/// Starts this program again under xvfb-run, with the same arguments, unless there is a display already.
void EnsureDisplay(const Path& self, int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    // Room for the largest window whole, as the game fits its window into the desktop's free area.
    glm::ivec2 largest = Window();
    for (const glm::ivec2 size : WindowSizes()) largest = glm::max(largest, size);
    std::string screen = fmt::format("-screen 0 {}x{}x24", std::max(1280, largest.x + kDesktopMargin),
                                     std::max(1280, largest.y + kDesktopMargin));
    std::vector<char*> arguments{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                 screen.data(), const_cast<char*>(self.c_str())};
    for (int argument = 1; argument < argc; ++argument) arguments.push_back(argv[argument]);
    arguments.push_back(nullptr);
    execvp("xvfb-run", arguments.data());
    throw std::runtime_error("No display, and no xvfb-run to make one");
}

/// The game's memory in its own window against the bare program's in a window of the same size, at each size and on
/// each renderer, each game in a child, which inherits the size.
void MeasureWindowMemoryInChildren(const Path& self, double minutes, const Path& log,
                                   const std::vector<glm::ivec2>& sizes) {
    for (const glm::ivec2 size : sizes) {
        setenv(kSizeVariable, fmt::format("{}x{}", size.x, size.y).c_str(), 1);
        for (const auto& [renderer, environment] : Renderers()) {
            const Launched bare = Launch(
                {Files::ProgramFolder() / "vialto-bare", std::to_string(size.x), std::to_string(size.y)}, environment);
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            RunChild(self,
                     {"--window-walk", renderer, fmt::format("{}", minutes), fmt::format("{}", bare.runningResidentMb),
                      fmt::format("{}", bare.runningAnonymousMb), fmt::format("{}", bare.restMsPerSecond)},
                     log);
            for (const auto& [name, value] : environment) unsetenv(name.c_str());
        }
    }
}

/// A figure as a run prints it: the words before its first measure, which name it, the measure, and the measure's
/// ratio to the bare program's where the line gives one.
struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    std::optional<double> ratio;
};

bool IsNumber(std::string_view word) {
    char* end = nullptr;
    const std::string text(word);
    std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

/// Every figure in a run's output. A name that comes again, as in walks that share a moment, gets its count.
std::vector<Figure> FiguresIn(const std::string& output) {
    std::vector<Figure> figures;
    std::map<std::string, int> seen;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // The words of the line, each with where it starts.
        std::vector<std::pair<size_t, std::string>> words;
        for (size_t at = line.find_first_not_of(' '); at != std::string::npos; at = line.find_first_not_of(' ', at)) {
            const size_t end = std::min(line.find(' ', at), line.size());
            words.emplace_back(at, line.substr(at, end - at));
            at = end;
        }
        for (size_t word = 1; word + 1 < words.size(); ++word) {
            std::string unit = words[word + 1].second;
            unit.erase(unit.find_last_not_of(",;") + 1);
            if (!IsNumber(words[word].second) || (unit != "ms" && unit != "MB" && unit != "ms/s")) continue;
            Figure figure{.name = line.substr(0, words[word].first),
                          .value = std::atof(words[word].second.c_str()),
                          .unit = unit};
            figure.name.erase(figure.name.find_last_not_of(' ') + 1);
            figure.name.erase(0, figure.name.find_first_not_of(' '));
            // Columns padded apart, as a walk's memory and its first measure, read as one name.
            const auto [from, to] =
                std::ranges::unique(figure.name, [](char a, char b) { return a == ' ' && b == ' '; });
            figure.name.erase(from, to);
            for (size_t after = word + 2; after + 1 < words.size(); ++after) {
                if (words[after + 1].second == "×" && IsNumber(words[after].second)) {
                    figure.ratio = std::atof(words[after].second.c_str());
                    break;
                }
            }
            if (const int count = ++seen[figure.name]; count > 1) figure.name += fmt::format(" ({})", count);
            figures.push_back(std::move(figure));
            break;
        }
    }
    return figures;
}

/// Runs `program` with `arguments` and gives what it printed, its log going to `log`. Says so if it failed.
std::string Captured(const Path& program, std::vector<std::string> arguments, const Path& log) {
    arguments.insert(arguments.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("No pipe");
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (std::freopen(log.c_str(), "a", stderr) == nullptr) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    for (char buffer[4096];;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fmt::print("{} could not all be measured: see {}\n", program.string(), log.string());
    return output;
}

/// The load of the machine over the last minute, as uptime gives it.
double Load() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

/// The median and each run of one figure, in a column of the comparison.
std::string Column(const std::vector<Figure>& runs) {
    if (runs.empty()) return fmt::format("{:<40}", "(not measured)");
    std::vector<double> values;
    std::string each;
    for (const Figure& run : runs) {
        values.push_back(run.ratio.value_or(run.value));
        each += run.ratio ? fmt::format(" {:5.2f}", values.back()) : fmt::format(" {:6.1f}", values.back());
    }
    std::vector<double> measures;
    for (const Figure& run : runs) measures.push_back(run.value);
    return fmt::format("{:<40}", fmt::format("{:8.2f} {:<4}{}{}", Median(measures), runs.front().unit, each,
                                             runs.front().ratio ? " ×" : ""));
}

/// Takes the figures that `arguments` ask for from this build and from the one in `other`, in turns, and prints each
/// beside its counterpart: the median measure, each run's ratio to its bare program (or measure, where there is no
/// ratio), and the medians' quotient.
void Compare(const Path& self, const Path& other, const std::vector<std::string>& arguments, const Path& log) {
    const double loadBefore = Load();
    // The figures of each run, by name, in the order that this build prints them, the other's own after them.
    std::vector<std::string> names;
    std::map<std::string, std::vector<Figure>> here;
    std::map<std::string, std::vector<Figure>> there;
    for (int run = 0; run < kAgainstRuns; ++run) {
        for (const auto& [program, into] : {std::pair(other / "vialto-figures", &there), std::pair(self, &here)}) {
            fmt::print(stderr, "Run {} of {} of {}\n", run + 1, kAgainstRuns, program.string());
            for (Figure& figure : FiguresIn(Captured(program, arguments, log))) {
                if (std::ranges::find(names, figure.name) == names.end()) names.push_back(figure.name);
                (*into)[figure.name].push_back(std::move(figure));
            }
        }
    }
    fmt::print("this build: {}\nthat build: {}\n", self.parent_path().string(), other.string());
    fmt::print("{:<66} {:<40} {:<40} {}\n", fmt::format("{} runs each, in turns", kAgainstRuns),
               "this build: median, each run", "that build: median, each run", "this / that");
    for (const std::string& name : names) {
        const std::vector<Figure>& ours = here[name];
        const std::vector<Figure>& theirs = there[name];
        std::string quotient;
        if (!ours.empty() && !theirs.empty()) {
            const auto median = [](const std::vector<Figure>& runs) {
                std::vector<double> values;
                for (const Figure& run : runs) values.push_back(run.ratio.value_or(run.value));
                return Median(values);
            };
            if (median(theirs) != 0) quotient = fmt::format("{:6.2f}", median(ours) / median(theirs));
        }
        fmt::print("{:<66} {} {} {}\n", name, Column(ours), Column(theirs), quotient);
    }
    fmt::print("{:<66} {:.1f} before, {:.1f} after\n", "the machine's load over a minute", loadBefore, Load());
    std::fflush(stdout);
}

/// Takes "--against DIR" off the end of the arguments, and gives the build that it names. Nothing if it isn't there.
std::optional<Path> TakeAgainst(std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments[arguments.size() - 2] != kAgainst) return std::nullopt;
    const Path other = std::filesystem::absolute(arguments.back());
    arguments.resize(arguments.size() - 2);
    return other;
}

int Run(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::optional<Path> other = TakeAgainst(arguments)) {
        if (arguments.empty() || (arguments[0] != "--frames" && arguments[0] != "--moments")) {
            std::fprintf(stderr, "vialto-figures: %s goes only with --frames and --moments\n", kAgainst);
            return 2;
        }
        if (access((*other / "vialto-figures").c_str(), X_OK) != 0) {
            std::fprintf(stderr, "vialto-figures: no vialto-figures in %s\n", other->c_str());
            return 2;
        }
        std::vector<char*> rest{argv[0]};
        for (std::string& argument : arguments) rest.push_back(argument.data());
        if (const std::optional<int> status = HelpOrRefusal(static_cast<int>(rest.size()), rest.data())) return *status;
        const Path log =
            std::filesystem::temp_directory_path() / fmt::format("vialto-figures-against-{}.log", getpid());
        std::filesystem::remove(log);
        Compare(Files::ProgramFolder() / "vialto-figures", *other, arguments, log);
        return 0;
    }
    if (const std::optional<int> status = HelpOrRefusal(argc, argv)) return *status;
    const Path self = Files::ProgramFolder() / "vialto-figures";
    if (argc > 6 && std::string_view(argv[1]) == "--window-walk") {
        // The game at a window reads commands from its standard input, as a person's terminal gives them.
        if (std::freopen("/dev/null", "r", stdin) == nullptr) return 1;
        const Path folder = MakeFolder();
        MeasureWindowMemory(folder, std::atof(argv[3]),
                            {.renderer = argv[2],
                             .resident = std::atof(argv[4]),
                             .anonymous = std::atof(argv[5]),
                             .restMsPerSecond = std::atof(argv[6])});
        std::fflush(stdout);
        std::filesystem::remove_all(folder);
        _exit(0);
    }
    if (argc > 1 && std::string_view(argv[1]) == "--frames") {
        const Path folder = MakeFolder();
        MeasureGameFrames(folder, argc > 3 ? std::atoi(argv[2]) : kLevel, argc > 3 ? std::atoi(argv[3]) : 1);
        std::fflush(stdout);
        std::filesystem::remove_all(folder);
        // The game's threads and singletons are left as they are, as when a phone ends an app.
        _exit(0);
    }
    if (argc > 2 && std::string_view(argv[1]) == "--walk") {
        const Path folder = MakeFolder();
        MeasureMoments(folder, argv[2]);
        std::fflush(stdout);
        std::filesystem::remove_all(folder);
        _exit(0);
    }
    if (argc > 3 && std::string_view(argv[1]) == "--launch") {
        MeasureLaunchFrames(argv[3], std::string_view(argv[2]) == "warm");
        std::fflush(stdout);
        _exit(0);
    }
    // The game's log would drown the figures. One of this run's own, so that runs side by side don't mix theirs.
    const Path log = std::filesystem::temp_directory_path() / fmt::format("vialto-figures-frames-{}.log", getpid());
    std::filesystem::remove(log);
    const Path bareFile = std::filesystem::temp_directory_path() / fmt::format("vialto-figures-bare-{}", getpid());
    setenv(kBareFileVariable, bareFile.c_str(), 1);
    if (argc > 1 && std::string_view(argv[1]) == "--moments") {
        MeasureMomentsInChildren(self, log);
        std::filesystem::remove(bareFile);
        return 0;
    }
    if (argc > 1 && std::string_view(argv[1]) == "--window-memory") {
        EnsureDisplay(self, argc, argv);
        MeasureWindowMemoryInChildren(self, argc > 2 ? std::atof(argv[2]) : 0, log, WindowSizes());
        std::filesystem::remove(bareFile);
        return 0;
    }
    EnsureDisplay(self, argc, argv);

    RunChild(self, {"--frames"}, log);
    const WalkMemory walked = MeasureMomentsInChildren(self, log);
    std::filesystem::remove(bareFile);
    const BareMemory bareMemory = MeasureLaunches(Files::ProgramFolder());
    const double bare = bareMemory.peak;
    const double above = walked.peak - bare;
    fmt::print(
        "{:<44} {:8.1f} MB   bare {:8.1f} MB   {:+6.1f} MB (at most +{} MB) {}   {}\n", "peak memory over every moment",
        walked.peak, bare, above, kMemoryBound, above <= kMemoryBound ? "ok" : "MISSED",
        fmt::format("the walk {}; at its fullest resident {:.1f} MB, proportional {:.1f} MB, anonymous {:.1f} MB, "
                    "fonts' mapped pages {:.1f} MB",
                    walked.walk, walked.resident, walked.proportional, walked.anonymous, walked.fonts));
    const double beside = walked.peak - walked.fonts - bare;
    fmt::print(
        "{:<44} {:8.1f} MB   bare {:8.1f} MB   {:+6.1f} MB (at most +{} MB) {}   fonts' pages are the system's, "
        "shared with every program that maps them and dropped by the kernel at need\n",
        "peak memory over every moment, less fonts", walked.peak - walked.fonts, bare, beside, kMemoryBound,
        beside <= kMemoryBound ? "ok" : "MISSED");
    fmt::print(
        "{:<44} {:8.1f} MB   bare {:8.1f} MB   {:+6.1f} MB   the walk {} at its fullest, the bare program at its "
        "end\n",
        "anonymous memory over every moment", walked.anonymous, bareMemory.anonymous,
        walked.anonymous - bareMemory.anonymous, walked.walk);
    std::fflush(stdout);
    MeasureWindowMemoryInChildren(self, 0, log, {Window()});
    return 0;
}

}  // namespace

glm::ivec2 Window() {
    static const glm::ivec2 window = [] {
        glm::ivec2 size{540, 960};
        if (const char* wanted = std::getenv(kSizeVariable)) std::sscanf(wanted, "%dx%d", &size.x, &size.y);
        return glm::max(size, glm::ivec2(1));
    }();
    return window;
}

std::string DeviceOverlay(int seed, int64_t start) {
    return DumpJson(Json{{"screen", {Window().x, Window().y}}, {"seed", seed}, {"start_time", start}});
}

void ShareBare(double milliseconds) {
    // Beside the game's disk, whose calls the board's frames count.
    if (const char* file = std::getenv(kBareFileVariable)) std::ofstream(file) << milliseconds;
}

std::optional<double> SharedBare() {
    const char* file = std::getenv(kBareFileVariable);
    double milliseconds = 0;
    if (!file || !(std::ifstream(file) >> milliseconds)) return std::nullopt;
    return milliseconds;
}

void ShareMemory(const WalkMemory& memory) {
    if (const char* file = std::getenv(kMemoryFileVariable)) {
        std::ofstream(file, std::ios::app)
            << fmt::format("{} {} {} {} {} {}\n", memory.walk, memory.peak, memory.resident, memory.proportional,
                           memory.anonymous, memory.fonts);
    }
}

void Ratio(std::string_view name, double value, double base, double bound, std::string_view detail) {
    const double ratio = value / base;
    fmt::print("{:<44} {:8.2f} ms   bare {:8.2f} ms   {:6.2f} × (at most {}) {}   {}\n", name, value, base, ratio,
               bound, ratio <= bound ? "ok" : "MISSED", detail);
    std::fflush(stdout);
}

}  // namespace vialto::bench

int main(int argc, char** argv) {
    try {
        return vialto::bench::Run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        std::fflush(stdout);
        // The game may still be running in this process.
        _exit(1);
    }
}
