#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "framework/archive/preference_value.hpp"

namespace vialto::nimbra {

/// The codec of preference files. A file is records back to back, all numbers little-endian:
///
///     header (4)   bits 0-29: the format length, the count of bytes after the header; bit 30: deleted
///     type id (1)  key length (4)  key (UTF-8)  value
///
/// Bytes travel as `std::string`. Safe on any thread.
class DataClient {
public:
    static constexpr std::size_t kHeaderSize = 4;
    static constexpr std::size_t kMaxFileSize = 0x100000;

    /// A live record and its place in the file.
    struct Value {
        std::size_t Size() const { return kHeaderSize + formatLength; }

        std::size_t offset = 0;
        std::size_t formatLength = 0;
        PreferenceValue data;
    };
    using Index = std::map<std::string, Value, std::less<>>;

    /// What a scan found.
    struct FileHandle {
        Index dataFromFile;
        std::size_t fileLength = 0;  ///< Just past the last record handled.
        int garbageCount = 0;        ///< Deleted records passed over.
        bool occurError = false;     ///< The scan stopped at an unreadable record.
        /// Readable, but not safe to change in place: a key is there twice, or a record misstates its length.
        bool irregular = false;
    };

    /// The whole live record for `key` and `value`.
    static std::string ToBytes(std::string_view key, const PreferenceValue& value);

    /// The header that marks a record of that format length deleted.
    static std::string ToDeleteBytes(std::size_t formatLength);

    /// Whether writing `b` over `a` may be skipped. Floating-point values count as equal within 0.0001.
    static bool ValueEquals(const PreferenceValue& a, const PreferenceValue& b);

    /// Scans a file image up to its first unreadable record, which is logged. Throws above `kMaxFileSize`.
    static FileHandle Bytes2FileHandle(std::string_view image);
};

}  // namespace vialto::nimbra
