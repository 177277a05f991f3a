/*
 * Converts Json values to and from the built-in encodings, with one switch for each direction, and
 * the two must stay in step. WriteEncoded has the whole encoding in memory before the write
 * starts. ReadEncoded reads, decodes and offers the value to its callback, turning a
 * std::exception from any of these steps into a log line and false. DecodesWhole runs the same
 * decoder on bytes already in memory.
 */
#include "framework/archive/object_encodings.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "base/log.hpp"
#include "framework/archive/xml_codec.hpp"

namespace vialto::nimbra {
namespace {

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string Encode(ArchiveKind kind, const Json& value) {
    switch (kind) {
        case ArchiveKind::File:
            // Null becomes an empty file, which Decode gives back as an empty text and not as
            // null, so the difference is lost on a round trip.
            return value.is_null() ? "" : value.get<std::string>();
        case ArchiveKind::Xml:
        case ArchiveKind::DataContract:
            return WriteXml(value);
        case ArchiveKind::Binary: {
            std::string bytes;
            Json::to_cbor(value, bytes);
            return bytes;
        }
        default:
            // For Json, null is no bytes at all, and Decode turns empty text back into null.
            return value.is_null() && kind == ArchiveKind::Json ? "" : DumpJson(value);
    }
}

Json Decode(ArchiveKind kind, std::string_view bytes) {
    const std::string_view text = WithoutByteOrderMark(bytes);
    switch (kind) {
        case ArchiveKind::File:
            return text;
        case ArchiveKind::Xml:
        case ArchiveKind::DataContract:
            return ReadXml(text);
        case ArchiveKind::Binary:
            return ReadCbor(bytes);
        default:
            return text.empty() ? Json() : ParseJson(text);
    }
}

}  // namespace

void WriteEncoded(ArchiveKind kind, const Path& file, const Json& value) {
    Files::System().Write(file, Encode(kind, value));
}

bool DecodesWhole(ArchiveKind kind, std::string_view bytes) {
    // Asked before decoding, as the default branch of Decode would try to parse a custom encoding
    // as JSON.
    if (kind == ArchiveKind::Custom) return true;
    try {
        Decode(kind, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadEncoded(ArchiveKind kind, const Path& file, const std::function<Json(const Json&)>& accept) {
    try {
        const std::string bytes = Files::Read(file);
        const Json value = Decode(kind, bytes);
        // An empty Json file ends here: a success, without a call to `accept`.
        if (value.is_null()) return true;
        const Json understood = accept(value);
        if (kind == ArchiveKind::Xml) ReportUnknownXml(bytes, understood);
        return true;
    } catch (const std::exception& error) {
        // The message's start is kept for those who search logs for it; the end names the file. What becomes of the
        // archive is told once its backup has been tried.
        if (kind == ArchiveKind::Json || kind == ArchiveKind::Binary) {
            Log::Error(fmt::format("Deserialize failed:{} (reading {})", error.what(), file.filename().string()));
        } else {
            Log::Warning(
                fmt::format("Failed to serialize. Reason: {} (reading {})", error.what(), file.filename().string()));
        }
        return false;
    }
}

}  // namespace vialto::nimbra
