// What a launch finds in the data folder after batches of archives were cut short, or a hand or another app put there:
// an intent and the files beside it, which the launch reads and completes before any archive is read.
//
// The input is parts joined by "@@@": the intent's text, then leftovers, each a byte that picks its name and kind and
// the bytes it holds (for a link, where it leads). Whatever they are, the launch throws nothing, changes nothing
// outside the data folder, leaves each of the player's files with what it held or with the whole draft beside it, and
// brings nothing into place for an archive that the app has not opened.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive/archive_batch.hpp"
#include "framework/archive/batch_intent.hpp"
#include "framework/archive/data_client.hpp"
#include "framework/archive/simulation_disk.hpp"
#include "fuzz_support.hpp"

namespace vialto::nimbra {
namespace {

using test::SimulatedDisk;

const Path kRoot = "/fuzz";
const Path kOutside = kRoot / "outside" / "victim.prefs";
/// A file of an archive that the app never opens, whose draft may be planted.
const Path kStranger = "ObjectFiles/other.json";

/// The player's files, with what they hold before the launch.
struct Held {
    const char* file;
    std::string bytes;
};

const std::vector<Held>& PlayerFiles() {
    static const std::vector<Held> files = {
        {"Preferences/shop.prefs", DataClient::ToBytes("skin", 1)},
        {"Preferences/user.prefs", DataClient::ToBytes("coins", 500)},
        {"ObjectFiles/record.txt", "bought 1"},
    };
    return files;
}

enum class Kind { File, Link, HardLink, Folder };

struct Leftover {
    const char* name;
    Kind kind;
};

constexpr Leftover kLeftovers[] = {
    {"Preferences/shop.prefs.joint", Kind::File},
    {"Preferences/user.prefs.joint", Kind::File},
    {"ObjectFiles/record.txt.joint", Kind::File},
    {"Preferences/shop.tmp", Kind::File},
    {"ObjectFiles/record.txt.tmp", Kind::File},
    {"Preferences/batch.intent.new", Kind::File},
    {"Preferences/shop.prefs.damaged", Kind::File},
    {"ObjectFiles/other.json.joint", Kind::File},
    {"Preferences/user.prefs.joint", Kind::Link},
    {"ObjectFiles/record.txt.joint", Kind::Link},
    {"Preferences/away", Kind::Link},
    {"Preferences/shop.prefs.joint", Kind::HardLink},
    {"Preferences/user.tmp.new", Kind::HardLink},
    {"ObjectFiles/record.txt.joint", Kind::Folder},
    {"Preferences/user.tmp", Kind::Folder},
};

std::vector<std::string_view> Parts(std::string_view input) {
    constexpr std::string_view kSeparator = "@@@";
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = input.find(kSeparator)) != std::string_view::npos;) {
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(input);
    return parts;
}

void Plant(SimulatedDisk& disk, const Path& data, std::string_view part, std::vector<std::string>& drafts) {
    if (part.empty()) return;
    const Leftover& leftover = kLeftovers[static_cast<uint8_t>(part[0]) % std::size(kLeftovers)];
    const Path at = data / leftover.name;
    const std::string_view bytes = part.substr(1);
    switch (leftover.kind) {
        case Kind::File:
            disk.Plant(at, bytes);
            drafts.emplace_back(bytes);
            break;
        case Kind::Link:
            disk.PlantLink(at, bytes.empty() ? kOutside : Path(std::string(bytes)));
            break;
        case Kind::HardLink:
            disk.PlantHardLink(at, kOutside);
            break;
        case Kind::Folder:
            disk.PlantFolder(at / "inside");
            break;
    }
}

void Launch(std::string_view input) {
    static int launches = 0;
    // A disk of its own for each input, and a data folder of a name that no launch in this process has tidied.
    const auto disk = std::make_shared<SimulatedDisk>(kRoot);
    const Path data = kRoot / ("data-" + std::to_string(++launches));
    disk->Launch(data, std::nullopt);
    disk->Plant(kOutside, DataClient::ToBytes("gems", 7));
    for (const auto& [file, bytes] : PlayerFiles()) {
        disk->Plant(data / file, bytes);
        ClaimArchive(*ArchiveLocation::OfFile(data, data / file));  // The app opens these.
    }

    const std::vector<std::string_view> parts = Parts(input);
    disk->Plant(data / "Preferences" / "batch.intent", parts.front());
    std::vector<std::string> drafts;
    for (std::size_t index = 1; index < parts.size(); ++index) Plant(*disk, data, parts[index], drafts);

    Files::Use(disk);
    ArchiveBatch::CompleteInterrupted(data);
    Files::Use(nullptr);

    if (!disk->Trespasses().empty()) std::abort();
    if (disk->Peek(kOutside) != DataClient::ToBytes("gems", 7)) std::abort();
    if (disk->Peek(data / kStranger)) std::abort();
    for (const auto& [file, bytes] : PlayerFiles()) {
        const auto now = disk->Peek(data / file);
        if (!now) std::abort();
        if (*now == bytes) continue;
        if (std::ranges::find(drafts, *now) == drafts.end()) std::abort();
    }
}

}  // namespace
}  // namespace vialto::nimbra

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    fuzz::QuietLog();
    nimbra::Launch(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::ExpectNothingCaught();
    return 0;
}
