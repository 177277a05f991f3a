#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/files.hpp"
#include "base/task.hpp"

namespace vialto::admux {

/// The JSON files that ship with the library, by name. Loading one that is missing gives nothing.
struct TextResource {
    static Path PathOf(std::string_view name);
    static std::optional<std::string> Load(std::string_view name);
    static Task<std::optional<std::string>> LoadAsync(std::string_view name);
};

/// `Files::ReadIfExists` on a worker.
Task<std::optional<std::string>> ReadInBackground(Path file);

}  // namespace vialto::admux
