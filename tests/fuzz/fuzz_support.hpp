// What the fuzz programs share: a quiet log, a check that nothing reached a boundary, and a disk of one file.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/files.hpp"
#include "base/log.hpp"

namespace vialto::fuzz {

/// The search tries millions of bad inputs, and the readers log each one.
inline void QuietLog() {
    Log::SetEnabled(false);
}

/// A reader that lets an exception reach a boundary has failed, even though the game would go on.
inline void ExpectNothingCaught() {
    if (Log::ExceptionCount() != 0) std::abort();
}

/// A disk that holds only `kPath`, with the bytes of the input under test. Writes are refused.
class OneFileDisk final : public FileSystem {
public:
    static constexpr std::string_view kPath = "/fuzz/input";

    /// Puts itself in place of the real disk on first use.
    static OneFileDisk& Install() {
        static const auto disk = [] {
            auto made = std::make_shared<OneFileDisk>();
            Files::Use(made);
            return made;
        }();
        return *disk;
    }

    void Hold(std::string_view bytes) { _bytes = bytes; }

    std::optional<uint64_t> Size(const Path& file) override {
        return file == kPath ? std::optional<uint64_t>(_bytes.size()) : std::nullopt;
    }
    std::string Read(const Path& file) override {
        if (file != kPath) throw FileError("read", file, std::make_error_code(std::errc::no_such_file_or_directory));
        return _bytes;
    }
    std::vector<Path> List(const Path&) override { return {}; }
    void Write(const Path& file, std::string_view) override { Refuse(file); }
    void WriteAt(const Path& file, uint64_t, std::string_view) override { Refuse(file); }
    void Sync(const Path&) override {}
    void Rename(const Path& from, const Path&) override { Refuse(from); }
    void Remove(const Path& file) override { Refuse(file); }
    void CreateFolders(const Path& folder) override { Refuse(folder); }

private:
    [[noreturn]] static void Refuse(const Path& file) {
        throw FileError("write", file, std::make_error_code(std::errc::read_only_file_system));
    }

    std::string _bytes;
};

}  // namespace vialto::fuzz
