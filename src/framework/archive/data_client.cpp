/*
 * Turns preference values into byte records, and a file image back into an index of live records.
 * `ToBytes` joins the parts that `Encode` makes, while `ToDeleteBytes` makes a header alone.
 * `Bytes2FileHandle` walks an image header by header and hands each live record to `ReadRecord`,
 * with position and findings carried in one `FileHandle`. The helpers throw on bytes they can't
 * read, and the scan turns that into a flag.
 */
#include "framework/archive/data_client.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>

#include "base/log.hpp"
#include "base/text.hpp"

namespace vialto::nimbra {
namespace {

constexpr std::uint32_t kDeletedFlag = 0x40000000;
constexpr std::uint32_t kReservedFlag = 0x80000000;
constexpr std::size_t kKeyOffset = 9;
constexpr float kTolerance = 0.0001f;

template <class T>
using BitsOf = std::conditional_t<sizeof(T) == sizeof(std::uint32_t), std::uint32_t, std::uint64_t>;

std::string ValidUtf8(std::string_view text) {
    const bool isAscii = std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
    return isAscii ? std::string(text) : EncodeUtf8(DecodeUtf8(text));
}

template <class T>
std::string Encode(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string(1, value ? '\1' : '\0');
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ValidUtf8(value);
    } else if constexpr (std::is_same_v<T, ByteArray>) {
        return {value.begin(), value.end()};
    } else {
        const auto bits = std::bit_cast<BitsOf<T>>(value);
        std::string bytes(sizeof(T), '\0');
        // Lowest byte first, whatever the machine's own order: 11 as a 32-bit number gives 0B 00
        // 00 00.
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
        return bytes;
    }
}

std::string_view Slice(std::string_view bytes, std::size_t offset, std::size_t count) {
    // The count is compared with what is left, since `offset + count` could wrap around for a huge
    // stated length and pass.
    if (offset > bytes.size() || count > bytes.size() - offset) throw std::out_of_range("The record is cut short.");
    return bytes.substr(offset, count);
}

template <class T>
T DecodeNumber(std::string_view bytes, std::size_t offset) {
    BitsOf<T> bits = 0;
    int shift = 0;
    for (const unsigned char byte : Slice(bytes, offset, sizeof(T))) {
        // The byte is widened before the shift: promoted to a plain int, it could not be shifted
        // by the 32 to 56 bits that the upper half of a 64-bit number needs.
        bits |= BitsOf<T>{byte} << shift;
        shift += 8;
    }
    return std::bit_cast<T>(bits);
}

/// `rest` starts at the record and runs to the image's end. Numbers take their own width, whatever the record states.
PreferenceValue DecodeValue(std::string_view rest, std::size_t offset, std::size_t recordSize) {
    // If the key runs past the record's end, the subtraction wraps to a huge count, which `Slice`
    // refuses by throwing.
    const auto stated = [&] { return Slice(rest, offset, recordSize - offset); };
    // The ids are the variant's index plus one, as `ToBytes` writes them, so reordering the
    // alternatives of `PreferenceValue` would change what existing files mean.
    switch (rest[DataClient::kHeaderSize]) {
        case 1:
            return Slice(rest, offset, 1)[0] != 0;
        case 2:
            return DecodeNumber<std::int32_t>(rest, offset);
        case 3:
            return DecodeNumber<float>(rest, offset);
        case 4:
            return DecodeNumber<std::int64_t>(rest, offset);
        case 5:
            return DecodeNumber<double>(rest, offset);
        case 6:
            return ValidUtf8(stated());
        case 7:
            return ByteArray(stated().begin(), stated().end());
        default:
            throw std::runtime_error("The record's type is unknown.");
    }
}

void ReadRecord(std::string_view image, std::size_t formatLength, DataClient::FileHandle& handle) {
    const std::string_view rest = image.substr(handle.fileLength);
    const std::string_view record = Slice(rest, 0, DataClient::kHeaderSize + formatLength);
    const std::size_t keyLength = DecodeNumber<std::uint32_t>(rest, DataClient::kHeaderSize + 1);
    const std::string key = ValidUtf8(Slice(rest, kKeyOffset, keyLength));
    DataClient::Value value{handle.fileLength, formatLength, DecodeValue(rest, kKeyOffset + keyLength, record.size())};

    // Encoding the value again shows whether the stated length is true. Key "hp" with a 32-bit
    // integer takes 4 + 1 + 4 + 2 + 4 = 15 bytes; a header that states 12 instead of 11 makes the
    // record 16, and the file irregular.
    if (handle.dataFromFile.contains(key) || DataClient::ToBytes(key, value.data).size() != record.size()) {
        handle.irregular = true;
    }
    // Of two records with one key, the later wins.
    handle.dataFromFile.insert_or_assign(key, std::move(value));
}

std::uint32_t CheckedLength(std::size_t formatLength) {
    if (formatLength >= kDeletedFlag) throw std::invalid_argument("Value is too long.");
    return static_cast<std::uint32_t>(formatLength);
}

}  // namespace

std::string DataClient::ToBytes(std::string_view key, const PreferenceValue& value) {
    const std::string keyBytes = ValidUtf8(key);
    const std::string valueBytes = std::visit([](const auto& typed) { return Encode(typed); }, value);
    const std::size_t size = kKeyOffset + keyBytes.size() + valueBytes.size();

    std::string record = Encode(CheckedLength(size - kHeaderSize));
    record.reserve(size);
    record += static_cast<char>(value.index() + 1);
    record += Encode(static_cast<std::uint32_t>(keyBytes.size()));
    record += keyBytes;
    record += valueBytes;
    return record;
}

// Keeps the length beside the flag, so that a scan can still step over the old body: 11 gives
// 0x4000000B.
std::string DataClient::ToDeleteBytes(std::size_t formatLength) {
    return Encode(CheckedLength(formatLength) | kDeletedFlag);
}

bool DataClient::ValueEquals(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    // NaN equals nothing here, and an infinity not even itself: the difference is NaN, and the
    // comparison fails.
    if (const auto* number = std::get_if<float>(&a)) return std::abs(*number - std::get<float>(b)) < kTolerance;
    if (const auto* number = std::get_if<double>(&a)) return std::abs(*number - std::get<double>(b)) < kTolerance;
    return a == b;
}

DataClient::FileHandle DataClient::Bytes2FileHandle(std::string_view image) {
    if (image.size() > kMaxFileSize) throw std::length_error(fmt::format("bytes is too large!=>{}", image.size()));

    FileHandle handle;
    try {
        while (handle.fileLength < image.size()) {
            const auto header = DecodeNumber<std::uint32_t>(image, handle.fileLength);
            if (header & kReservedFlag) throw std::runtime_error("The record's length is negative.");
            const std::size_t formatLength = header & ~kDeletedFlag;
            if (header & kDeletedFlag) {
                ++handle.garbageCount;
            } else {
                ReadRecord(image, formatLength, handle);
            }
            // Advanced only once the record was read, so after an error `fileLength` is where the
            // bad record starts. The header's size is added even for a length of 0, so the loop
            // always ends.
            handle.fileLength += kHeaderSize + formatLength;
        }
    } catch (const std::exception& error) {
        handle.occurError = true;
        Log::Warning(fmt::format("Load From File failed.{}stacktrace:", error.what()));
    }
    // Only a deleted record can reach past the image: its body is skipped unread, while
    // `ReadRecord` throws on a live one that is cut short.
    if (handle.fileLength > image.size()) handle.irregular = true;
    return handle;
}

}  // namespace vialto::nimbra
