// Level text, alone and in the tab-separated level files that the game reads at launch.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "base/tsv.hpp"
#include "fuzz_support.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/level_parser.hpp"

namespace vialto::game {
namespace {

/// A level that the parser accepted reads back the same from its own text.
void ReadLevelText(std::string_view text) {
    NormalLevel level;
    try {
        level = LevelParser::ToNormal(text);
    } catch (const std::invalid_argument&) {
        return;
    }
    level.bottleHeight = 0;
    for (const BottleData& bottle : level.bottles) {
        level.bottleHeight = std::max(level.bottleHeight, static_cast<int>(bottle.balls.size()));
    }
    if (LevelParser::ToNormal(LevelParser::ToText(level)).bottles != level.bottles) std::abort();
}

void ReadLevelFiles() {
    const Path file(fuzz::OneFileDisk::kPath);
    try {
        ReadNormalLevels(file);
    } catch (const DataFileError&) {
    }
    try {
        ReadSpecialLevels(file);
    } catch (const DataFileError&) {
    }
}

}  // namespace
}  // namespace vialto::game

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    fuzz::QuietLog();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    game::ReadLevelText(bytes);
    fuzz::OneFileDisk::Install().Hold(bytes);
    game::ReadLevelFiles();
    fuzz::ExpectNothingCaught();
    return 0;
}
