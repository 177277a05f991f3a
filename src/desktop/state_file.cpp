#include "desktop/state_file.hpp"

#include <fmt/format.h>

#include <mutex>
#include <optional>
#include <utility>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/workers.hpp"
#include "desktop/phone.hpp"

namespace vialto::desktop {

struct StateFile::Writer {
    /// Only the newest state is written, and writes take turns, so an older one can never win.
    void WritePending() {
        const std::scoped_lock turn(writing);
        const std::optional<std::string> text = Exchange(std::nullopt);
        try {
            if (text) Files::WriteAtomically(file, *text);
        } catch (const FileError& error) {
            Log::Error(error.what());
        }
    }

    std::optional<std::string> Exchange(std::optional<std::string> text) {
        const std::scoped_lock lock(mutex);
        return std::exchange(pending, std::move(text));
    }

    Path file;
    std::mutex writing;
    std::mutex mutex;
    std::optional<std::string> pending;
};

StateFile::StateFile(const Phone& phone, std::string_view name) : _writer(std::make_shared<Writer>()) {
    _writer->file = phone.setup.dataFolder / "device" / fmt::format("{}.json", name);
}

Json StateFile::Load() const {
    try {
        Json state = ParseJson(Files::ReadIfExists(_writer->file).value_or("{}"));
        if (!state.is_object()) throw JsonError("not an object");
        return state;
    } catch (const std::runtime_error& error) {
        Log::Error(fmt::format("Ignoring {}: {}", _writer->file.string(), error.what()));
        return Json::object();
    }
}

void StateFile::Store(const Json& state) {
    const bool writeIsDue = _writer->Exchange(DumpJson(state, 2)).has_value();
    if (!writeIsDue) Workers::Run([writer = _writer] { writer->WritePending(); });
}

void StateFile::Flush() {
    _writer->WritePending();
}

}  // namespace vialto::desktop
