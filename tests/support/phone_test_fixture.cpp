#include <fstream>
#include <list>

#include "base/immortal.hpp"
#include "base/workers.hpp"
#include "desktop/host/device_setup.hpp"
#include "desktop/stand_ins.hpp"
#include "support/phone_test.hpp"

namespace vialto::test {
namespace {

constexpr char kOverlayFile[] = "device.json";
constexpr char kJournalFile[] = "journal.jsonl";

}  // namespace

void PhoneTest::StartPhone(std::string_view overlay, Package package, Seat seat) {
    Workers::WaitIdle();
    _overlay = ParseJson(overlay);
    WriteOverlay();
    std::filesystem::create_directories(DataFolder());
    std::filesystem::remove(_folder / kJournalFile);

    const desktop::PhoneSetup setup{.assetsFolder = Files::ProgramFolder() / "assets",
                                    .dataFolder = DataFolder(),
                                    .journalFile = _folder / kJournalFile,
                                    .debugPackage = package == Package::Debug,
                                    .attended = seat == Seat::Taken};
    auto device = std::make_unique<desktop::DeviceFile>(setup.assetsFolder / "device.json", _folder / kOverlayFile);
    // This must come before the next statements, which move the device file into the phone.
    desktop::ApplyTimeAndSeed(*device, Time());

    // Earlier phones stay alive after a restart, and a list never moves its elements, so pointers
    // and references to any of them remain valid.
    static const Immortal<std::list<desktop::Phone>> phones;
    _phone = &phones->emplace_back(setup, std::move(device));
    desktop::InstallStandIns(*_phone);
    Workers::WaitIdle();
}

PhoneTest::~PhoneTest() {
    Workers::WaitIdle();
    Files::Use(nullptr);
}

void PhoneTest::ChangeDevice(std::string_view changes) {
    // By the rules of a JSON merge patch, objects merge key by key and a null removes its key.
    _overlay.merge_patch(ParseJson(changes));
    WriteOverlay();
    _phone->device.Poll();
}

std::vector<Json> PhoneTest::Journal(std::string_view service, std::string_view call) const {
    return ReadJournal(_folder / kJournalFile, service, call);
}

void PhoneTest::WriteOverlay() const {
    std::ofstream(_folder / kOverlayFile) << DumpJson(_overlay);
}

}  // namespace vialto::test
