/*
 * Gathers device and app facts from the plug-in's JSON and keeps them for the rest of the run. The
 * first getter that needs the mirror builds it through the client factory and also starts fetching
 * the analytics id. That id takes its own path: it is read from the preferences at each request
 * and fetched in the background while it is blank.
 */
#include "mediation/bridge/app_info.hpp"

#include "base/immortal.hpp"
#include "base/text.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "mediation/bridge/native_client_factory.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/util/json_text.hpp"
#include "platform/device.hpp"
#include "platform/firebase_installations.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

// Firebase has to be initialised before it can be asked for the id. If none comes, nothing is
// stored and a later request can try again.
Task<> FetchUserPseudoId() {
    co_await nimbra::FirebaseUtil::Instance().Initialize();
    const std::optional<std::string> id = co_await platform::Get<platform::IFirebaseInstallations>().GetIdAsync();
    if (id) AdPrefs::SetUserPseudoId(*id);
}

/// The stored id; while there is none, it is asked for.
std::string InitUserPseudoId() {
    // Kept between calls so that only one fetch runs at a time.
    static Immortal<Task<>> attempt;
    std::string id = AdPrefs::UserPseudoId();
    if (IsBlank(id) && !attempt->IsRunning()) *attempt = FetchUserPseudoId();
    return id;
}

DeviceMirror SetUp() {
    DeviceMirror mirror = Mediation::GetNativeClientFactory().BuildDeviceMirror();
    // Only starts the fetch early; the returned id isn't needed here.
    InitUserPseudoId();
    return mirror;
}

}  // namespace

// Numbers are parsed from text: "33" gives 33, and text that isn't a number gives 0.
DeviceMirror DeviceMirror::Parse(std::string_view json) {
    const std::optional<Json> info = TryParseJsonObject(json);
    if (!info) return {};
    const auto text = [&](const char* key) { return JsonMemberText(*info, key); };
    return {.deviceBrand = text("device_brand"),
            .deviceModel = text("device_model"),
            .deviceVName = text("device_vname"),
            .deviceVCode = ParseInt(text("device_vcode")).value_or(0),
            .deviceId = text("device_id"),
            .adId = text("ad_id"),
            .appVCode = ParseInt(text("app_vcode")).value_or(0),
            .appFirstInstallTime = ParseInt64(text("app_first_install_time")).value_or(0),
            .appLastUpdateTime = ParseInt64(text("app_last_update_time")).value_or(0)};
}

const std::string& AppInfo::GetAppVersionName() {
    return platform::Get<platform::IDevice>().App().version;
}

std::string AppInfo::GetUserPseudoId() {
    return InitUserPseudoId();
}

const DeviceMirror& AppInfo::Mirror() {
    // If `SetUp` throws, the static stays uninitialised and the next call tries again.
    static Immortal<DeviceMirror> mirror(SetUp());
    return *mirror;
}

}  // namespace vialto::admux
