#include "framework/runtime/json_storage.hpp"

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/text.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/owed_retry.hpp"
#include "framework/runtime/n.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {

Path JsonFile::StoragePath() const {
    return platform::Get<platform::IDevice>().DataFolder() / _key;
}

bool JsonFile::Exists() const {
    const Path file = StoragePath();
    ArchiveIo::WaitFor(file);
    return Files::Exists(file);
}

bool JsonFile::Read(const std::function<void(const Json&)>& read) const {
    const Path file = StoragePath();
    ArchiveIo::WaitFor(file);
    try {
        const std::optional<std::string> text = Files::ReadIfExists(file);
        if (!text) return false;
        N::Log("Load: " + *text, LogLevel::Debug);
        // `Write` never leaves a blank file, so a blank one has lost what it held.
        if (IsBlank(*text)) Log::Error(fmt::format("{} is empty, and starts anew", _key));
        if (const Json json = IsBlank(*text) ? Json() : ParseJson(*text); !json.is_null()) {
            read(json);
            return true;
        }
    } catch (const JsonError& error) {
        Log::Error(fmt::format("{} is damaged, and starts anew: {}", _key, error.what()));
    } catch (const FileError& error) {
        // What can't be read now may still be good.
        Log::Error(error.what());
        return false;
    }
    Files::System().Remove(file);
    return false;
}

void JsonFile::Write(const Json& json) const {
    std::string text = DumpJson(json);
    N::Log("Save: " + text, LogLevel::Debug);
    // Syncing can take a good part of a frame, so the file is replaced on the archives' thread, in the order asked.
    const Path file = StoragePath();
    // One that fails is owed, and written again until it lands, as an archive is.
    ArchiveIo::Run(file, [file, name = _key, text = std::move(text)] {
        WriteOrOwe(file, name, [file, text] { Files::WriteAtomically(file, text); });
    });
}

void JsonFile::LogFreshRecord(bool fromFactory) {
    N::Log(fromFactory ? "Load : Create" : "Load : New", LogLevel::Debug);
}

}  // namespace vialto::nimbra
