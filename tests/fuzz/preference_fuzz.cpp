// Stored files as the archives read them back: preference images, and the JSON, XML and binary encodings of object
// archives. Any bytes may be on the disk after a crash, a full disk or a hand edit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/archive/data_client.hpp"
#include "framework/archive/object_encodings.hpp"
#include "fuzz_support.hpp"

namespace vialto::nimbra {
namespace {

void ReadPreferenceImage(std::string_view image) {
    const DataClient::FileHandle handle = DataClient::Bytes2FileHandle(image);
    // Each live record lies inside what the scan has passed, so a later write in place can't land beyond it.
    for (const auto& [key, value] : handle.dataFromFile) {
        if (value.offset + value.Size() > handle.fileLength) std::abort();
    }
}

void ReadEachEncoding() {
    constexpr ArchiveKind kEncodings[] = {ArchiveKind::Json,   ArchiveKind::Xml,  ArchiveKind::DataContract,
                                          ArchiveKind::Binary, ArchiveKind::File, ArchiveKind::DataContractJson};
    for (const ArchiveKind kind : kEncodings) {
        // Damage is logged and answered with false; anything thrown is a fault.
        ReadEncoded(kind, Path(fuzz::OneFileDisk::kPath), [](const Json& value) { return value; });
    }
}

}  // namespace
}  // namespace vialto::nimbra

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    fuzz::QuietLog();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    nimbra::ReadPreferenceImage(bytes);
    fuzz::OneFileDisk::Install().Hold(bytes);
    nimbra::ReadEachEncoding();
    fuzz::ExpectNothingCaught();
    return 0;
}
