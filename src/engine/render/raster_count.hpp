#pragma once

#include <cstdint>

namespace vialto {

/// How many pictures and texts have been rasterised in this process, so that a benchmark can check that a steady frame
/// rasterises none. Any thread.
class RasterCount {
public:
    static int64_t Total();
    /// Called by each rasteriser for each bitmap it draws.
    static void Add();
};

}  // namespace vialto
