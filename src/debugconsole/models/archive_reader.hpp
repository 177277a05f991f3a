#pragma once

#include <string>
#include <vector>

#include "base/files.hpp"

/// Reads the app's archives for display. It changes no file, and reports a failure instead of throwing.
namespace vialto::console::ArchiveReader {

/// More of an object file than this is not shown.
inline constexpr size_t kMostShownUnits = 32'000;

struct Preferences {
    /// "key = value"; of a damaged file, those before the damage.
    std::vector<std::string> rows;
    std::string problem;
};

struct ObjectFile {
    Path path;
    /// Without its extension, unless another file would then have the same name.
    std::string name;
};

struct ObjectText {
    std::string text;
    std::string problem;
};

/// The archives' names.
std::vector<std::string> GetPreferenceFiles();
Preferences ReadPreferences(const std::string& name);

/// Those that hold text.
std::vector<ObjectFile> GetSupportObjectFiles();
ObjectText ReadObject(const Path& file);

}  // namespace vialto::console::ArchiveReader
