/*
 * Maps archives to file paths and back. Of builds a location from a kind and a name; OfFile takes
 * a path apart and accepts it only when both folder and extension fit, consulting a process-wide,
 * mutex-guarded set of custom extensions. A custom extension must therefore be registered before a
 * file that carries it is looked up. The runtime checks at the end throw when a caller breaks a
 * threading or lifetime rule.
 */
#include "framework/archive/archive.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/main_queue.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

std::string_view ExtensionOf(ArchiveKind kind, std::string_view custom) {
    switch (kind) {
        case ArchiveKind::Preference:
            return ".prefs";
        case ArchiveKind::Sqlite:
            return ".db";
        case ArchiveKind::Json:
            return ".json";
        case ArchiveKind::Xml:
            return ".xml";
        case ArchiveKind::DataContract:
            return ".xxml";
        case ArchiveKind::DataContractJson:
            return ".xjson";
        case ArchiveKind::Binary:
            return ".bin";
        case ArchiveKind::File:
            return ".txt";
        case ArchiveKind::Custom:
            // Leaves the switch so that the caller's extension is returned; for the other kinds
            // that argument is ignored.
            break;
    }
    return custom;
}

/// The kinds of object archive whose extensions are built in.
constexpr std::array kObjectKinds = {ArchiveKind::Json,         ArchiveKind::Xml,
                                     ArchiveKind::DataContract, ArchiveKind::DataContractJson,
                                     ArchiveKind::Binary,       ArchiveKind::File};

/// What the archives put beside their files, which no archive's own name may end in.
constexpr std::array<std::string_view, 5> kSideExtensions = {".tmp", ".joint", ".new", ".damaged", ".intent"};

struct CustomExtensions {
    std::mutex mutex;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> registered;
};

CustomExtensions& Registered() {
    static Immortal<CustomExtensions> extensions;
    return *extensions;
}

bool IsRegistered(std::string_view extension) {
    CustomExtensions& extensions = Registered();
    const std::scoped_lock lock(extensions.mutex);
    return extensions.registered.contains(extension);
}

ArchiveLocation At(const Path& folder, ArchiveKind kind, const std::string& name, std::string_view extension) {
    const std::string fileName = name + std::string(extension);
    // Stored data relies on both forms: "name.tmp" beside "name.prefs", but "name.json.tmp" beside "name.json".
    const std::string backupName = (kind == ArchiveKind::Preference ? name : fileName) + ".tmp";
    return {kind, name, folder / fileName, folder / backupName};
}

}  // namespace

Path ArchiveLocation::RootDir(ArchiveKind kind) {
    return platform::Get<platform::IDevice>().DataFolder() / FolderName(kind);
}

std::string_view ArchiveLocation::FolderName(ArchiveKind kind) {
    if (kind == ArchiveKind::Preference) return "Preferences";
    return kind == ArchiveKind::Sqlite ? "SQLite3" : "ObjectFiles";
}

ArchiveLocation ArchiveLocation::Of(ArchiveKind kind, const std::string& name, std::string_view customExtension) {
    return At(RootDir(kind), kind, name, ExtensionOf(kind, customExtension));
}

std::optional<ArchiveLocation> ArchiveLocation::OfFile(const Path& dataFolder, const Path& file) {
    // Purely lexical: the disk isn't touched and links aren't resolved, so both paths must be
    // spelled from the same root.
    const Path relative = file.lexically_relative(dataFolder);
    // Exactly a folder and a file name: "Preferences/user.prefs" has two parts and goes on, while
    // a deeper path, the folder alone or an unrelated path, which gives an empty result, is
    // refused.
    if (std::distance(relative.begin(), relative.end()) != 2) return std::nullopt;
    const std::string folder = relative.begin()->string();
    const std::string fileName = relative.filename().string();
    const std::size_t dot = fileName.rfind('.');
    // The last dot of ".." is at index 1, which the two dot tests would let pass, so that name is
    // refused by itself. A name such as ".json" has its dot at 0.
    if (fileName == ".." || dot == 0 || dot == std::string::npos) return std::nullopt;  // No name, or no extension.
    // Splitting at the last dot keeps earlier ones in the name: "a.b.json" gives "a.b" and
    // ".json".
    const std::string name = fileName.substr(0, dot);
    const std::string_view extension = std::string_view(fileName).substr(dot);
    if (folder == FolderName(ArchiveKind::Preference)) {
        if (extension != ExtensionOf(ArchiveKind::Preference, {})) return std::nullopt;
        return At(dataFolder / folder, ArchiveKind::Preference, name, extension);
    }
    // Side files are refused before any kind is matched: "user.json.tmp" has the extension ".tmp"
    // and so is no archive. A file in the SQLite folder also ends here, as its folder is neither
    // of the two accepted.
    if (folder != FolderName(ArchiveKind::Json) ||
        std::ranges::find(kSideExtensions, extension) != kSideExtensions.end()) {
        return std::nullopt;
    }
    // The projection turns each kind into its extension for the comparison. Built-in kinds are
    // tried first, so they win over a registered extension of the same spelling.
    const auto builtIn =
        std::ranges::find(kObjectKinds, extension, [](ArchiveKind kind) { return ExtensionOf(kind, {}); });
    if (builtIn != kObjectKinds.end()) return At(dataFolder / folder, *builtIn, name, extension);
    if (!IsRegistered(extension)) return std::nullopt;
    return At(dataFolder / folder, ArchiveKind::Custom, name, extension);
}

void ArchiveLocation::RegisterCustomExtension(std::string_view extension) {
    // The search starts after the leading dot and refuses a second one, since OfFile splits at the
    // last dot and would see ".a.b" as ".b". The explicit length of 4 keeps the null character in
    // the set, where a plain literal would end before it.
    const bool isExtension = extension.size() > 1 && extension.front() == '.' &&
                             extension.find_first_of(std::string_view("./\\\0", 4), 1) == std::string_view::npos;
    if (!isExtension || std::ranges::find(kSideExtensions, extension) != kSideExtensions.end()) {
        throw std::invalid_argument(fmt::format("{} can't be the extension of an archive", extension));
    }
    CustomExtensions& extensions = Registered();
    const std::scoped_lock lock(extensions.mutex);
    extensions.registered.emplace(extension);
}

bool RuntimeChecker::IsMainThread() {
    return MainQueue::IsMainThread();
}

void RuntimeChecker::CheckMainThread() {
    if (!IsMainThread()) throw std::logic_error("Method Called required on main thread.");
}

void RuntimeChecker::CheckNotDisposed(bool isDisposed) {
    if (isDisposed) throw std::invalid_argument("Archive is Disposed!");
}

}  // namespace vialto::nimbra
