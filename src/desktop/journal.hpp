#pragma once

#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/files.hpp"
#include "base/json.hpp"

namespace vialto::desktop {

/// The record of what reached the stand-ins, one line of JSON a call. Usable from any thread.
class Journal {
public:
    /// Appends to `file`; without one it records nothing. Throws `LaunchError` if it cannot be written.
    explicit Journal(const std::optional<Path>& file);

    /// The line is in the file when this returns. `fields` follow "time", "service" and "call", and cannot replace
    /// them. At any depth, a field is masked if `IsSecret` says so of its name; pass any other secret through `Mask`.
    void Record(std::string_view service, std::string_view call, const Json& fields = Json::object());

    /// True of names that end in "token", "secret" or "password", and of app, API, SDK and developer keys.
    static bool IsSecret(std::string_view name);

private:
    const bool _enabled;
    std::mutex _mutex;
    std::ofstream _file;
};

}  // namespace vialto::desktop
