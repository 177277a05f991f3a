#include "desktop/state_file.hpp"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/subscription.hpp"
#include "base/workers.hpp"
#include "desktop/phone.hpp"

namespace vialto::desktop {
namespace {

/// As the archives wait: long enough for a full disk to be given room, short enough that little is at stake meanwhile.
constexpr Seconds kRetryPeriod = 5s;

}  // namespace

struct StateFile::Writer : std::enable_shared_from_this<Writer> {
    /// Only the newest state is written, and writes take turns, so an older one can never win.
    void WritePending();

    std::optional<std::string> Exchange(std::optional<std::string> text) {
        const std::scoped_lock lock(mutex);
        return std::exchange(pending, std::move(text));
    }

    std::string Name() const { return (file.parent_path().filename() / file.filename()).string(); }

    Path file;
    std::mutex writing;
    std::mutex mutex;
    std::optional<std::string> pending;
};

namespace {

/// The writers whose state is owed, kept alive until it lands.
struct Owing {
    std::mutex mutex;
    std::map<Path, std::shared_ptr<StateFile::Writer>> writers;
    bool retryTimed = false;
    std::vector<Subscription> lifeCycle;  ///< Main thread.
};

Owing& TheOwed() {
    static Immortal<Owing> owing;
    return *owing;
}

bool IsOwed(const Path& file) {
    const std::scoped_lock lock(TheOwed().mutex);
    return TheOwed().writers.contains(file);
}

/// Queues one more try for every owed state. From any thread.
void RetryAll() {
    std::vector<std::shared_ptr<StateFile::Writer>> writers;
    {
        const std::scoped_lock lock(TheOwed().mutex);
        TheOwed().retryTimed = false;
        for (const auto& [file, writer] : TheOwed().writers) writers.push_back(writer);
    }
    for (const auto& writer : writers) Workers::Run([writer] { writer->WritePending(); });
}

/// Keeps `text` for the writer unless a newer state has come meanwhile, and tries it again later.
void Owe(StateFile::Writer& writer, std::string text, const FileError& error) {
    {
        const std::scoped_lock lock(writer.mutex);
        if (!writer.pending) writer.pending = std::move(text);
    }
    Owing& owing = TheOwed();
    const std::scoped_lock lock(owing.mutex);
    if (owing.writers.emplace(writer.file, writer.shared_from_this()).second) {
        Log::Error(fmt::format("{} was not written: {}; it is kept, and written again until it lands", writer.Name(),
                               error.what()));
    }
    if (std::exchange(owing.retryTimed, true)) return;
    MainQueue::PostAfter(kRetryPeriod, RetryAll).Detach();  // It refers to nothing that can die.
}

}  // namespace

void StateFile::Writer::WritePending() {
    const std::scoped_lock turn(writing);
    std::optional<std::string> text = Exchange(std::nullopt);
    if (!text) return;
    try {
        Files::WriteAtomically(file, *text);
    } catch (const FileError& error) {
        return Owe(*this, std::move(*text), error);
    }
    {
        const std::scoped_lock lock(TheOwed().mutex);
        if (TheOwed().writers.erase(file) == 0) return;
    }
    // At the level of the error that it ends, so that a log of errors alone shows both.
    Log::Error(fmt::format("{} has been written, as it was owed", Name()));
}

StateFile::StateFile(Phone& phone, std::string_view name) : _writer(std::make_shared<Writer>()) {
    _writer->file = phone.setup.dataFolder / "device" / fmt::format("{}.json", name);
    // The phone that the stand-ins are made for now is the one that pauses and quits.
    std::vector<Subscription>& lifeCycle = TheOwed().lifeCycle;
    lifeCycle.clear();
    lifeCycle.push_back(phone.lifeCycle.OnPauseEvent.Subscribe([](bool paused) {
        if (paused) RetryAll();
    }));
    lifeCycle.push_back(phone.lifeCycle.OnQuitEvent.Subscribe(RetryAll));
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
    // An owed state waits for no job, so the change brings one.
    if (!writeIsDue || IsOwed(_writer->file)) Workers::Run([writer = _writer] { writer->WritePending(); });
}

void StateFile::Flush() {
    _writer->WritePending();
}

std::vector<Path> StateFile::Owed() {
    const std::scoped_lock lock(TheOwed().mutex);
    std::vector<Path> files;
    for (const auto& [file, writer] : TheOwed().writers) files.push_back(file);
    return files;
}

}  // namespace vialto::desktop
