/*
 * Lists the archive files of two kinds and turns their content into text for display. Listing and
 * reading are separate steps: the preference names and object paths found by the first are what
 * the second takes. A failed listing is logged and gives an empty list, while a failed read fills
 * `problem`. Text and problem can come together, when a file is damaged or only its start is
 * shown.
 */
#include "debugconsole/models/archive_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/format.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/preference_archive.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::console::ArchiveReader {
namespace {

using nimbra::ArchiveKind;
using nimbra::ArchiveLocation;

constexpr std::string_view kTextExtensions[] = {".json", ".txt", ".xml", ".xxml", ".xjson"};
// 4 MiB, or 4,194,304 bytes. It is held against the size on disk, before the content is loaded.
constexpr uint64_t kLargestObjectFile = 4 << 20;

constexpr char kDamaged[] = "文件已损坏，以下内容可能不完整";

std::string Unreadable(const std::exception& error) {
    return fmt::format("无法读取文件:{}", error.what());
}

std::vector<Path> FilesOf(ArchiveKind kind) {
    try {
        return Files::System().List(ArchiveLocation::RootDir(kind));
    } catch (const FileError& error) {
        Log::Error(error.what());
        return {};
    }
}

template <class Value>
std::string TextOf(const Value& value) {
    if constexpr (std::same_as<Value, nimbra::ByteArray>) {
        // Two hex digits a byte: 10 and 255 become "0A FF".
        return fmt::format("{:02X}", fmt::join(value, " "));
    } else {
        return ToText(value);
    }
}

bool IsDamaged(const Path& file, const std::string& text) {
    // Text that does not come back the same from decoding and encoding is not valid UTF-8.
    if (EncodeUtf8(DecodeUtf8(text)) != text) return true;
    // The suffix is compared without its dot, so ".xjson" has to parse as JSON just as ".json"
    // does.
    return file.extension().string().ends_with("json") && !nlohmann::json::accept(text);
}

}  // namespace

std::vector<std::string> GetPreferenceFiles() {
    std::vector<std::string> names;
    for (const Path& file : FilesOf(ArchiveKind::Preference)) {
        if (file.extension() == ".prefs" && !IsBlank(file.stem().string())) names.push_back(file.stem());
    }
    return names;
}

Preferences ReadPreferences(const std::string& name) {
    // Declared outside the `try`, so rows read before an exception are still returned, next to the
    // problem.
    Preferences read;
    try {
        for (const auto& [key, value] : nimbra::PreferenceArchive::LoadPreferenceOnly(name)) {
            read.rows.push_back(key + " = " + std::visit([](const auto& held) { return TextOf(held); }, value));
        }
        const auto location = ArchiveLocation::Of(ArchiveKind::Preference, name);
        // Damage need not throw: the rows may have loaded, and the file's own flag then tells that
        // some could be absent.
        if (nimbra::PreferenceFile::Peek(location).occurError) read.problem = kDamaged;
    } catch (const std::exception& error) {
        read.problem = Unreadable(error);
    }
    return read;
}

std::vector<ObjectFile> GetSupportObjectFiles() {
    std::vector<Path> paths = FilesOf(ArchiveKind::Json);
    std::erase_if(paths,
                  [](const Path& file) { return !std::ranges::count(kTextExtensions, file.extension().string()); });

    std::vector<ObjectFile> files;
    for (const Path& file : paths) {
        // The count includes the file itself, hence the 1. Only the files left by the filter above
        // compete: "a.json" and "a.txt" keep their extensions, but "a.json" beside "a.bin" is
        // listed as "a".
        const bool ambiguous = std::ranges::count(paths, file.stem(), &Path::stem) > 1;
        files.push_back({file, ambiguous ? file.filename() : file.stem()});
    }
    return files;
}

ObjectText ReadObject(const Path& file) {
    try {
        nimbra::ArchiveIo::WaitFor(file);
        // An unknown size counts as 0, which passes the limit and leaves the outcome to the read
        // below.
        const uint64_t size = Files::System().Size(file).value_or(0);
        if (size > kLargestObjectFile) return {.problem = fmt::format("文件过大({}字节)，无法显示", size)};

        const std::string whole = Files::Read(file);
        ObjectText read{std::string(TruncateUtf16(whole, kMostShownUnits))};
        if (read.text.size() < whole.size()) read.problem = fmt::format("文件过大({}字节)，仅显示开头", size);
        // Checks the whole text, since JSON cut at the display limit would no longer parse. Damage
        // replaces the notice about the cut.
        if (IsDamaged(file, whole)) read.problem = kDamaged;
        return read;
    } catch (const FileError& error) {
        return {.problem = Unreadable(error)};
    }
}

}  // namespace vialto::console::ArchiveReader
