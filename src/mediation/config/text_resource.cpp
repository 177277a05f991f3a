#include "mediation/config/text_resource.hpp"

#include <utility>

#include "base/task_tools.hpp"
#include "engine/assets/assets.hpp"

namespace vialto::admux {

Path TextResource::PathOf(std::string_view name) {
    return Assets::Folder() / "ads" / (std::string(name) + ".json");
}

std::optional<std::string> TextResource::Load(std::string_view name) {
    return Files::ReadIfExists(PathOf(name));
}

Task<std::optional<std::string>> TextResource::LoadAsync(std::string_view name) {
    return ReadInBackground(PathOf(name));
}

Task<std::optional<std::string>> ReadInBackground(Path file) {
    return RunInBackground([file = std::move(file)] { return Files::ReadIfExists(file); });
}

}  // namespace vialto::admux
