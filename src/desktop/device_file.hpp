#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/event.hpp"
#include "base/files.hpp"
#include "base/json.hpp"
#include "base/record.hpp"

namespace vialto::desktop {

/// The answers of the stand-ins: shipped defaults under an optional overlay. docs/device.md explains the keys.
class DeviceFile {
public:
    /// Throws `LaunchError` if a file is missing or malformed, or gives a value of another kind than its default or
    /// than the stand-in that reads it takes. A key that nothing reads is warned of, by name.
    DeviceFile(const Path& defaults, std::optional<Path> overlay);

    /// The value at a path such as "system.model", as it is now; null if there is none. From any thread.
    Json At(std::string_view path) const;

    /// As `At`, read as a number, text, list or record; `fallback` if there is none.
    template <class T>
    T Get(std::string_view path, T fallback = {}) const {
        ReadJson(At(path), fallback);
        return fallback;
    }

    /// Reads the overlay again if it has changed. One that has become malformed is logged and changes nothing.
    void Poll();

    /// Raised by `Poll`, on the main thread, after a value has changed.
    Event<> OnChangedEvent;

private:
    /// The values of the defaults under the overlay, and the warnings of what nothing reads in it.
    std::pair<Json, std::vector<std::string>> Overlaid(const std::string& overlayText) const;

    Json _defaults;
    std::optional<Path> _overlay;
    std::string _overlayText;

    mutable std::mutex _mutex;
    Json _values;
};

}  // namespace vialto::desktop
