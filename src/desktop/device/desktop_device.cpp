/*
 * Gathers the facts about app, system and installation when the device is constructed. Most of
 * them come from settings, while processor, memory and graphics are the machine's own. The
 * installation's record is kept in a state file between launches. It is read last, because it
 * needs the app version and fills in ids that the settings leave empty.
 */
#include "desktop/device/desktop_device.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>

#include "base/log.hpp"
#include "base/random.hpp"
#include "desktop/device/machine_facts.hpp"
#include "desktop/state_file.hpp"

namespace vialto::desktop {
namespace {

constexpr char kDefaultLocale[] = "en_US";
constexpr long kMegabyte = 1024L * 1024;

// What is remembered between launches. An empty device id marks a record that does not exist yet
// or could not be read.
struct Installation {
    std::string version;
    std::chrono::milliseconds firstInstallTime{};
    std::chrono::milliseconds lastUpdateTime{};
    std::string deviceId;
    std::string advertisingId;

    bool operator==(const Installation&) const = default;
};
BOOST_DESCRIBE_STRUCT(Installation, (), (version, firstInstallTime, lastUpdateTime, deviceId, advertisingId))

std::string MachineLocale() {
    // In the order of precedence that POSIX gives them; an unset or empty variable passes to the
    // next.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view name = value;
        // The C locale names no language, so it becomes the default. Other values are kept whole,
        // for example "de_DE.UTF-8".
        return name == "C" || name == "POSIX" || name.starts_with("C.") ? kDefaultLocale : value;
    }
    return kDefaultLocale;
}

Installation Load(const StateFile& file) {
    try {
        return FromJson<Installation>(file.Load());
    } catch (const JsonError& error) {
        Log::Error(fmt::format("Ignoring the record of the installation: {}", error.what()));
        // An empty record makes ReadInstallation begin a new installation, with new ids.
        return {};
    }
}

}  // namespace

DesktopDevice::DesktopDevice(Phone& phone) : StandIn(phone, "system") {
    _locale = phone.device.Get<std::string>("locale", phone.setup.attended ? MachineLocale() : kDefaultLocale);
    ReadAppFacts();
    ReadSystemFacts();
    ReadInstallation();
}

platform::Reachability DesktopDevice::NetworkReachability() const {
    using platform::Reachability;
    if (!ThePhone().IsOnline()) return Reachability::NotReachable;
    return ThePhone().device.At("network") == "mobile" ? Reachability::CarrierData : Reachability::LocalNetwork;
}

std::string DesktopDevice::LaunchAddress() const {
    return ThePhone().device.Get<std::string>("launch_address");
}

void DesktopDevice::ReadAppFacts() {
    const DeviceFile& device = ThePhone().device;
    _app.isDebugBuild = ThePhone().setup.debugPackage;
    _app.id = device.Get<std::string>("app_id");
    // "com.example" becomes "com.example.test"; an id that already ends that way is left alone.
    if (_app.isDebugBuild && !_app.id.ends_with(".test")) _app.id += ".test";
    _app.version = device.Get<std::string>("app_version");
    _app.versionCode = device.Get<int>("app_version_code");
    _app.productName = "Vialto";
    _app.companyName = "Vialto";
    _app.engineVersion = "1.0";
}

void DesktopDevice::ReadSystemFacts() {
    _system.brand = Setting<std::string>("brand");
    _system.model = Setting<std::string>("model");
    _system.name = Setting<std::string>("name");
    _system.deviceId = Setting<std::string>("device_id");
    _system.advertisingId = Setting<std::string>("advertising_id");
    _system.osVersion = Setting<std::string>("os_version");
    _system.apiLevel = Setting<int>("api_level");
    _system.operatingSystem = fmt::format("Android OS {} / API-{}", _system.osVersion, _system.apiLevel);

    _system.processor = MachineProcessor();
    _system.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    // Multiplied as long before the cast, since the bytes may not fit an int: 2097152 pages of
    // 4096 bytes give 8192 megabytes.
    _system.memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / kMegabyte);
    _system.graphics = MachineGraphics();
}

void DesktopDevice::ReadInstallation() {
    StateFile file(ThePhone(), "installation");
    const Installation stored = Load(file);
    const std::chrono::milliseconds now(Clock::UnixMilliseconds());

    Installation installation = stored;
    if (stored.deviceId.empty()) installation = {_app.version, now, now, Random::Guid(), Random::Guid()};
    // The exchange returns the recorded version while putting the current one in its place. A
    // record of 1.0 under app 1.1 gets a new update time; a fresh record already has the current
    // version, so its two times stay equal.
    if (std::exchange(installation.version, _app.version) != _app.version) installation.lastUpdateTime = now;
    // A launch with the same version changes nothing and writes nothing.
    if (installation != stored) file.Store(ToJson(installation));

    _firstInstallTime = WallTime(installation.firstInstallTime);
    _lastUpdateTime = WallTime(installation.lastUpdateTime);
    // An id from the settings wins over the generated one, which stays in the record.
    if (_system.deviceId.empty()) _system.deviceId = installation.deviceId;
    if (_system.advertisingId.empty()) _system.advertisingId = installation.advertisingId;
}

}  // namespace vialto::desktop
