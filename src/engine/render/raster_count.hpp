#pragma once

#include <chrono>
#include <cstdint>

namespace vialto {

/// How many pictures and texts have been rasterised in this process, and how long that took, so that a benchmark can
/// check that a steady frame rasterises none and tell what a slow frame spent its time on. Any thread.
class RasterCount {
public:
    static int64_t Total();
    static std::chrono::nanoseconds TotalTime();

    /// Counts one bitmap, and the time from its making to its end; each rasteriser makes one for each bitmap it draws.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::chrono::steady_clock::time_point _start;
    };
};

}  // namespace vialto
