#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vialto {

using Path = std::filesystem::path;

/// Reads "Cannot <action> <path>: <reason>".
class FileError : public std::runtime_error {
public:
    FileError(std::string_view action, const Path& path, std::error_code code);

    std::error_code Code() const { return _code; }

private:
    std::error_code _code;
};

/// What is at a path itself, a link not followed.
struct FileEntry {
    enum class Type { File, Folder, Link, Other };

    Type type = Type::File;
    uint64_t size = 0;
    /// How many names the file has: more than one if another, perhaps outside the folder, leads to the same file.
    uint64_t names = 1;
    /// Since its content or name last changed.
    std::chrono::seconds age{};
};

/// The one seam to the disk. Tests derive from it to fail or cut single operations. Every operation may be called
/// from any thread and throws `FileError`.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Nothing if there is no such file.
    virtual std::optional<uint64_t> Size(const Path& file);
    virtual std::string Read(const Path& file);
    /// The files directly in `folder`, sorted; none if there is no such folder.
    virtual std::vector<Path> List(const Path& folder);
    /// Nothing if there is nothing at `path`. A link is told as one, wherever it leads.
    virtual std::optional<FileEntry> Examine(const Path& path);
    /// Whatever is directly in `folder`, links and folders too, sorted; none if there is no such folder.
    virtual std::vector<Path> Entries(const Path& folder);

    /// Makes the file new, for a scratch file: what stood at its name, a link or another name of some file included,
    /// is removed and left as it was. A crash can leave the new file cut: see `Files::WriteAtomically`.
    virtual void Write(const Path& file, std::string_view bytes);
    /// Overwrites or extends the file from `offset`, creating it if need be.
    virtual void WriteAt(const Path& file, uint64_t offset, std::string_view bytes);
    /// Returns once what was written to a file, or renamed in a folder, is on the disk.
    virtual void Sync(const Path& fileOrFolder);
    /// Replaces `to` in one step.
    virtual void Rename(const Path& from, const Path& to);
    /// A missing file is no error.
    virtual void Remove(const Path& file);
    virtual void CreateFolders(const Path& folder);
};

/// All file access goes through here.
class Files {
public:
    static FileSystem& System();

    /// Null goes back to the real disk. No file work may be under way.
    static void Use(std::shared_ptr<FileSystem> system);

    static bool Exists(const Path& file) { return System().Size(file).has_value(); }
    static std::string Read(const Path& file) { return System().Read(file); }
    static std::optional<std::string> ReadIfExists(const Path& file);

    /// Writes under another name, syncs and renames, making the folder first. Whatever happens, `file` holds either
    /// what it held or all of `bytes`.
    static void WriteAtomically(const Path& file, std::string_view bytes);

    /// The folder of the running program, where its assets are.
    static Path ProgramFolder();
};

}  // namespace vialto
