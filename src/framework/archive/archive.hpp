#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/files.hpp"

namespace vialto::nimbra {

/// The kinds of archive. A name is unique within its kind, whatever the record type.
enum class ArchiveKind { Preference, Sqlite, Json, Xml, DataContract, DataContractJson, Binary, File, Custom };

/// A named store under the app's data folder. Get one from `Archives`.
class IArchive {
public:
    virtual ~IArchive() = default;

    /// The full path of the archive's main file.
    virtual const Path& FilePath() const = 0;

    /// Refuses further changes and drops the archive from the registry. Writes already asked for still happen.
    virtual void Dispose() = 0;
};

/// The two steps in which the registry has an archive read its file, once each and in this order.
class ILoadable {
public:
    virtual ~ILoadable() = default;

    /// Reads the file and keeps the result aside. Runs on any thread and never throws.
    virtual void LoadingOnBackground() = 0;

    /// Makes the result the archive's content, on the main thread.
    virtual void PostLoading() = 0;
};

/// Where the files of one archive are.
struct ArchiveLocation {
    /// The folder of all archives of `kind`.
    static Path RootDir(ArchiveKind kind);
    /// Its name, that of a folder directly in the data folder.
    static std::string_view FolderName(ArchiveKind kind);

    /// `customExtension`, dot included, is that of a registered `ArchiveKind::Custom`.
    static ArchiveLocation Of(ArchiveKind kind, const std::string& name, std::string_view customExtension = {});

    /// The preference or object archive whose main file is `file`, a path under `dataFolder` such as
    /// "Preferences/user.prefs"; nothing unless it is a file directly in the folder of its kind, of a name that such an
    /// archive has. An object archive of an extension that is not built in counts as `Custom` if the extension is
    /// registered, and as no archive otherwise.
    static std::optional<ArchiveLocation> OfFile(const Path& dataFolder, const Path& file);

    /// Notes `extension`, dot included, as that of a custom kind of object archive. Throws `std::invalid_argument` for
    /// one that is no extension, or that the archives give the files they put beside their own: the tidy of a launch
    /// would take such an archive's only file for a leftover.
    static void RegisterCustomExtension(std::string_view extension);

    ArchiveKind kind;
    std::string name;  ///< Without folder or extension.
    Path file;
    Path backup;
};

/// The checks with which the archives' operations begin.
class RuntimeChecker {
public:
    static bool IsMainThread();
    static void CheckMainThread();
    static void CheckNotDisposed(bool isDisposed);
};

}  // namespace vialto::nimbra
