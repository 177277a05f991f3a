#include "framework/archive/archive.hpp"

#include <stdexcept>

#include "base/main_queue.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

std::string_view FolderOf(ArchiveKind kind) {
    if (kind == ArchiveKind::Preference) return "Preferences";
    return kind == ArchiveKind::Sqlite ? "SQLite3" : "ObjectFiles";
}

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
            break;
    }
    return custom;
}

}  // namespace

Path ArchiveLocation::RootDir(ArchiveKind kind) {
    return platform::Get<platform::IDevice>().DataFolder() / FolderOf(kind);
}

ArchiveLocation ArchiveLocation::Of(ArchiveKind kind, const std::string& name, std::string_view customExtension) {
    const Path folder = RootDir(kind);
    const std::string fileName = name + std::string(ExtensionOf(kind, customExtension));
    // Stored data relies on both forms: "name.tmp" beside "name.prefs", but "name.json.tmp" beside "name.json".
    const std::string backupName = (kind == ArchiveKind::Preference ? name : fileName) + ".tmp";
    return {kind, name, folder / fileName, folder / backupName};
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
