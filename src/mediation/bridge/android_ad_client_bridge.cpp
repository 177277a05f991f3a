/*
 * Connects an ad client to its native counterpart through a shared map from handle to client.
 * Commands go straight to the plug-in with the handle; callbacks come back with the same handle
 * and are looked up in the map when they are delivered. Construction enters the client and
 * destruction removes it, so the map never has to own anything.
 */
#include "mediation/bridge/android_ad_client_bridge.hpp"

#include <stdexcept>
#include <unordered_map>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "base/log.hpp"
#include "mediation/bridge/ad_mapping_callback.hpp"
#include "mediation/bridge/android_ad_bridge.hpp"

namespace vialto::admux {
namespace {

// The pointers are borrowed. Handles must be unique among living bridges, as the map holds one
// client for each.
std::unordered_map<int64_t, IBridgedAdClient*>& ClientsByHandle() {
    static Immortal<std::unordered_map<int64_t, IBridgedAdClient*>> clients;
    return *clients;
}

// If handle 7 was erased while its callback waited in the main queue, the lookup fails, the target
// is null and `Forward` does nothing.
void Deliver(int64_t handle, const platform::AdCallback& callback) {
    const auto found = ClientsByHandle().find(handle);
    AdMappingCallback(found == ClientsByHandle().end() ? nullptr : found->second).Forward(callback);
}

platform::IAdPlugin& Plugin() {
    return AndroidAdBridge::Plugin();
}

}  // namespace

AndroidAdClientBridge::AndroidAdClientBridge(IBridgedAdClient& adClient)
    : _adClient(adClient), _uniqueId(adClient.UniqueId()) {
    // The format is checked before anything native is made, so a throw here leaves neither a
    // native client nor a map entry behind.
    const AdFormat format = adClient.Format();
    if (AdFormatName::Name(format).empty()) throw std::invalid_argument("Do not support " + EnumName(format));
    // The listener captures the handle and not `this`, because a queued callback can outlive the
    // bridge.
    _adClientCreated = AndroidAdBridge::Platform_CreateClient(
        _uniqueId, static_cast<int>(adClient.GetPlatform()), static_cast<int>(format),
        [handle = _uniqueId](const platform::AdCallback& callback) { Deliver(handle, callback); });
    // Entering the client after the native call is early enough: callbacks are posted, so none can
    // run before this constructor returns to the main queue.
    ClientsByHandle()[_uniqueId] = &adClient;
}

AndroidAdClientBridge::~AndroidAdClientBridge() {
    // Erased first, so that callbacks still queued find nobody.
    ClientsByHandle().erase(_uniqueId);
    // A client that was never made isn't disposed of. `Plugin()` can throw, which a destructor
    // must not let out, hence the guard.
    if (_adClientCreated) Guard([this] { Plugin().Platform_DisposeClient(_uniqueId); });
}

void AndroidAdClientBridge::LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) {
    Plugin().Client_Load(_uniqueId, unitId, adSize.width, adSize.height, static_cast<int>(adPosition));
}

void AndroidAdClientBridge::LoadAd(const std::string& unitId) {
    Plugin().Client_Load(_uniqueId, unitId);
}

void AndroidAdClientBridge::SetExtraParameter(const std::string& unitId, const std::string& key,
                                              const std::string& value) {
    Plugin().Client_SetExtraParameter(_uniqueId, unitId, key, value);
}

bool AndroidAdClientBridge::IsReady(const std::string& unitId) const {
    return Plugin().Client_IsReady(_uniqueId, unitId);
}

void AndroidAdClientBridge::Show(const std::string& unitId) {
    Plugin().Client_Show(_uniqueId, unitId);
}

void AndroidAdClientBridge::Hide(const std::string& unitId) {
    Plugin().Client_Hide(_uniqueId, unitId);
}

void AndroidAdClientBridge::Destroy(const std::string& unitId) {
    Plugin().Client_Destroy(_uniqueId, unitId);
}

// Win and loss share one plug-in call and differ only in its last argument.
void AndroidAdClientBridge::NotifyWin(const std::string& unitId) {
    Plugin().Client_NotifyWinOrLoss(_uniqueId, unitId, true);
}

void AndroidAdClientBridge::NotifyLoss(const std::string& unitId) {
    Plugin().Client_NotifyWinOrLoss(_uniqueId, unitId, false);
}

void AndroidAdClientBridge::SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) {
    Plugin().Client_SetInterceptAdCreativeRequest(_uniqueId, unitId, isIntercept);
}

bool AndroidAdClientBridge::IsInterceptAdCreativeRequest(const std::string& unitId) const {
    return Plugin().Client_IsInterceptAdCreativeRequest(_uniqueId, unitId);
}

void AndroidAdClientBridge::NotifyLoadAdCreative(const std::string& unitId) {
    Plugin().Client_NotifyLoadAdCreativeOrNot(_uniqueId, unitId, true);
}

void AndroidAdClientBridge::NotifyNotLoadAdCreative(const std::string& unitId) {
    Plugin().Client_NotifyLoadAdCreativeOrNot(_uniqueId, unitId, false);
}

}  // namespace vialto::admux
