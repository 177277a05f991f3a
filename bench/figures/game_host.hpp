#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "../bare/bare_scene.hpp"
#include "base/clock.hpp"
#include "base/files.hpp"
#include "base/geometry.hpp"
#include "base/json.hpp"
#include "desktop/phone.hpp"
#include "engine/render/renderer.hpp"
#include "figures.hpp"

namespace vialto::bench {

/// How long the screen is watched after a moment has ended, for whatever it still starts by itself.
constexpr int kAfterwardFrames = 90;
/// The slowest frame of a moment against the median of the bare scene's.
constexpr double kSlowestBound = 10;
/// A pause in which nothing is done, for what was asked to begin.
constexpr int kLullFrames = 18;

/// The real disk, counting every call.
class CountingFiles final : public FileSystem {
public:
    int64_t Touches() const { return _touches.load(); }

    std::optional<uint64_t> Size(const Path& file) override { return Count(), FileSystem::Size(file); }
    std::string Read(const Path& file) override { return Count(), FileSystem::Read(file); }
    std::vector<Path> List(const Path& folder) override { return Count(), FileSystem::List(folder); }
    void Write(const Path& file, std::string_view bytes) override { Count(), FileSystem::Write(file, bytes); }
    void WriteAt(const Path& file, uint64_t offset, std::string_view bytes) override {
        Count(), FileSystem::WriteAt(file, offset, bytes);
    }
    void Sync(const Path& fileOrFolder) override { Count(), FileSystem::Sync(fileOrFolder); }
    void Rename(const Path& from, const Path& to) override { Count(), FileSystem::Rename(from, to); }
    void Remove(const Path& file) override { Count(), FileSystem::Remove(file); }
    void CreateFolders(const Path& folder) override { Count(), FileSystem::CreateFolders(folder); }

private:
    void Count() { _touches.fetch_add(1); }

    std::atomic<int64_t> _touches{0};
};

/// Where one frame of the game spent its time.
struct Costs {
    double update = 0;
    double draw = 0;
    int64_t rasters = 0;
    double rastering = 0;
    int64_t copies = 0;
    int64_t blended = 0;
};

/// Frames of the game and of the bare scene, taken in turn.
struct Times {
    std::vector<double> game;
    std::vector<double> bare;
    std::vector<Costs> costs;
};

/// Someone at the game: looks at it, taps it and lets time pass. A look answers as the driver's report does.
class Player {
public:
    virtual ~Player() = default;

    virtual Json Look() const = 0;
    /// `point` counts from the top left, as in the report.
    virtual void Tap(Vec2 point) = 0;
    /// Lets as much of the game's time pass as that many frames take.
    virtual void Pause(int frames) = 0;

    void WaitUntil(const std::string& what, const std::function<bool(const Json&)>& condition);
    /// Waits for a button of that name which holds still, and gives its place.
    Vec2 StillButton(const std::string& name);
    void TapButton(const std::string& name) { Tap(StillButton(name)); }
    /// Taps on past whatever is up until a board stands ready.
    void ReachBoard();
};

/// The whole game in this process on a virtual clock, drawn by the software renderer, with the bare scene drawn on a
/// surface of its own after each of its frames. Once per process.
class Host final : public Player {
public:
    /// Starts at `level` with no coins and `records` besides, or, without a level, with what `folder` holds: nothing
    /// at a player's first launch. `start` is the device's wall clock at the launch. No frame has run yet.
    Host(const Path& folder, std::shared_ptr<CountingFiles> files, std::optional<int> level, int seed,
         const std::string& records = {}, int64_t start = kStartTime);

    /// One frame of each, timed apart. Waiting for the workers isn't timed: on a phone they run beside the frame.
    void Frame();
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }
    Times Take() { return std::exchange(_times, {}); }

    Json Look() const override;
    void Tap(Vec2 point) override;
    void Pause(int frames) override { Frames(frames); }
    void Quit() { _phone->lifeCycle.Quit(); }
    /// From now on the bare scene copies what the game's next frame copies.
    void CopyNextFrame();

private:
    std::shared_ptr<ManualTimeSource> _time;
    desktop::Phone* _phone = nullptr;
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    Surface _gameSurface;
    Surface _bareSurface;
    std::optional<Renderer> _renderer;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> _bareDevice{nullptr, SDL_DestroyRenderer};
    std::optional<BareScene> _bare;
    Times _times;
};

/// Writes what a launch at `level` reads into `folder`: a profile that has passed the levels before it with no coins
/// and `records` besides, and the device file of all measurements. Gives the data folder.
Path PrepareLaunch(const Path& folder, std::optional<int> level, int seed, const std::string& records, int64_t start);

/// Memory in MB, from the kernel's summary of this process's mappings.
struct Memory {
    double resident = 0;
    double proportional = 0;
    double anonymous = 0;
    /// Resident pages of mapped font files.
    double fonts = 0;
    /// Resident pages of the graphics driver's libraries, which the bare program maps too but may touch less of.
    double driver = 0;
    /// Resident pages shared with the display, such as a window's pixels.
    double shared = 0;
};
Memory MemoryNow();

/// The frontmost button of that name, or null.
Json FindButton(const Json& seen, const std::string& name);
Vec2 PointOf(const Json& thing);
size_t BallsIn(const Json& seen, size_t tube);

/// Plays the board out, calling `beforeLastMove` just before the move that sorts it. Returns once it is sorted.
void PlayOut(Player& player, const std::function<void()>& beforeLastMove);

double Median(std::vector<double> values);
double Slowest(const Times& times);
/// Where the slowest frame spent its time. Rasterising may happen while updating or drawing, or on workers beside them.
std::string CostsOfSlowest(const Times& times);

}  // namespace vialto::bench
