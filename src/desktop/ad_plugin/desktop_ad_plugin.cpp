/*
 * Takes the app's calls to the ad plug-in and passes those about a unit to the client registered
 * under the given handle. Settings live in one context, which the plug-in shares with its clients
 * and also writes itself, for instance at each return to the foreground. Commands travel the other
 * way, over the bridge that Plugin_Initialize sets; until then, life-cycle and scripted commands
 * go nowhere. The client map has its own lock, which is released before a unit's call runs on the
 * client.
 */
#include "desktop/ad_plugin/desktop_ad_plugin.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/text.hpp"
#include "desktop/ad_plugin/ad_config_route.hpp"
#include "desktop/ad_plugin/ad_script.hpp"
#include "desktop/ad_plugin/native_ad_client.hpp"
#include "engine/render/screen.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

constexpr char kConfiguration[] = "configuration";
constexpr Seconds kInitializeDelay = 100ms;
constexpr float kAdaptiveBannerHeightDp = 60;

// At 160 dpi one dp is one pixel; at 320 dpi it is two.
float PixelsPerDp() {
    constexpr float kBaselineDpi = 160;
    return Screen::Dpi() / kBaselineDpi;
}

std::string DeviceInfo() {
    const auto& device = platform::Get<platform::IDevice>();
    // Dividing one duration by another gives a plain number, which JSON can hold.
    const auto milliseconds = [](std::chrono::system_clock::time_point time) { return time.time_since_epoch() / 1ms; };
    return DumpJson({{"device_brand", device.System().brand},
                     {"device_model", device.System().model},
                     {"device_vname", device.System().osVersion},
                     {"device_vcode", device.System().apiLevel},
                     {"device_id", device.System().deviceId},
                     {"ad_id", device.System().advertisingId},
                     {"app_vcode", device.App().versionCode},
                     {"app_first_install_time", milliseconds(device.FirstInstallTime())},
                     {"app_last_update_time", milliseconds(device.LastUpdateTime())}});
}

}  // namespace

DesktopAdPlugin::DesktopAdPlugin(Phone& phone) : StandIn(phone, "ads"), _context(phone.lifeCycle) {
    // DeviceInfo asks the IDevice service, so that has to be in place before the plug-in is
    // constructed.
    _context.SetSetting("group_id_device_info", "key_device_info", DeviceInfo());
    // Gives the setting a value from the start, before there has been any resume.
    StampResume();
    WatchLifeCycle();
    phone.device.OnChangedEvent.Subscribe(*this, [this] { InjectCommands(); });
    AddAdConfigRoute(phone);
}

// Defined here, where NativeAdClient is a complete type; the header only declares it, and the
// map's unique_ptr needs the full type to destroy it.
DesktopAdPlugin::~DesktopAdPlugin() = default;

int DesktopAdPlugin::ClientCount() const {
    const std::scoped_lock lock(_clientsMutex);
    return static_cast<int>(_clients.size());
}

int DesktopAdPlugin::AdCount() const {
    // Held over the whole loop, so no client can be added or disposed of while the ads are
    // counted.
    const std::scoped_lock lock(_clientsMutex);
    int count = 0;
    for (const auto& [handle, client] : _clients) count += client->AdCount();
    return count;
}

// The plug-in

void DesktopAdPlugin::Plugin_Initialize(bool testMode, bool debugMode, MessageBridge bridge, InitializedCallback done) {
    Record("initialize", {{"test_mode", testMode}, {"debug_mode", debugMode}});
    // Has to be set before InjectCommands below, which returns at once without a bridge.
    _bridge = std::move(bridge);
    _context.SetSetting(kConfiguration, "adaptive_banner_height_in_px",
                        ToText(std::lround(kAdaptiveBannerHeightDp * PixelsPerDp())));
    // Answer supplies the delay and the outcome; the context then moves the callback to the
    // plug-in's own thread.
    Answer("initialize", kInitializeDelay,
           [this, done = std::move(done)](bool works) { _context.AnswerOnOwnThread([done, works] { done(works); }); });
    InjectCommands();
}

std::optional<std::string> DesktopAdPlugin::Plugin_SendMessageToAndroid(const std::string& command) {
    Record("message", {{"command", command}});
    return command == "loopback" ? std::optional(command) : std::nullopt;
}

std::optional<std::string> DesktopAdPlugin::Plugin_SendMessageToApp(const std::string& command) {
    // Commands sent before the initialisation are dropped without a journal line, not kept for
    // later.
    if (!_bridge) return std::nullopt;
    Json line = {{"command", command}};
    std::optional<std::string> reply;
    try {
        reply = _bridge(command);
        if (reply) line["reply"] = *reply;
    } catch (...) {
        // An exception of the app's handler ends here, as text in the journal, and so doesn't
        // unwind through the life-cycle event or the queue that sent the command.
        line["error"] = MessageOf(std::current_exception());
    }
    // Written once the bridge has returned, so that the line can hold the reply; whatever the
    // handler itself journals comes before it.
    Record("command", line);
    return reply;
}

void DesktopAdPlugin::Plugin_SetExtraParameter(const std::string& groupId, const std::string& key,
                                               const std::string& value) {
    Record("setting", {{"group", groupId}, {"key", key}, {"value", value}});
    _context.SetSetting(groupId, key, value);
}

std::optional<std::string> DesktopAdPlugin::Plugin_GetExtraParameter(const std::string& groupId,
                                                                     const std::string& key) {
    return _context.GetSetting(groupId, key);
}

void DesktopAdPlugin::WatchLifeCycle() {
    LifeCycle& lifeCycle = ThePhone().lifeCycle;
    lifeCycle.OnMinimisedEvent.Subscribe(*this, [this](bool minimised) {
        // Stamped before the command goes out, so that a handler of app_resumed already reads the
        // new time.
        if (!minimised) StampResume();
        Plugin_SendMessageToApp(minimised ? "kx://cmd/app_paused" : "kx://cmd/app_resumed");
    });
    // An ad is part of the app, so its end is no return to the foreground; that of another app's visit is.
    lifeCycle.OnPauseEvent.Subscribe(*this, [this](bool paused) {
        if (!paused && !_context.IsFullscreenAdUp()) StampResume();
    });
}

void DesktopAdPlugin::StampResume() {
    _context.SetSetting(kConfiguration, "app_resumed_time", ToText(Clock::UnixMilliseconds()));
}

void DesktopAdPlugin::InjectCommands() {
    if (!_bridge) return;
    const Json commands = Setting<Json>("commands");
    // The new list is remembered before anything is sent, so a bad entry is logged once and not
    // again at each change of the file.
    const Json sent = std::exchange(_injectedCommands, commands);
    // Only the common beginning counts as sent. After [a, b], the list [a, b, c] sends c alone,
    // but [x, b] sends both x and b, since everything from the first difference on is new.
    const auto firstNew = std::mismatch(commands.begin(), commands.end(), sent.begin(), sent.end()).first;
    for (auto entry = firstNew; entry != commands.end(); ++entry) {
        try {
            const auto injected = FromJson<InjectedCommand>(*entry);
            // The handle is tested once the delay is over, so a command whose plug-in has gone by
            // then is dropped.
            MainQueue::PostAfter(injected.after, [plugin = Handle(this), command = injected.command] {
                if (plugin) plugin->Plugin_SendMessageToApp(command);
            }).Detach();
        } catch (const JsonError& error) {
            Log::Error(fmt::format("Bad device file: ads.commands: {}", error.what()));
        }
    }
}

// Networks

void DesktopAdPlugin::Platform_Initialize(int network, const std::string& appKey, InitializedCallback done) {
    const std::string name = EnumName(static_cast<AdNetwork>(network));
    Record("initialize_network", {{"network", name}, {"app_key", appKey}});
    // Read at each call, so an edit of the device file applies to the next network started.
    const NetworkScript script = NetworkScript::Of(ThePhone().device, static_cast<AdNetwork>(network));
    // Thrown straight at the caller, after the call has been journalled; the callback is never
    // run.
    if (script.start == StartOutcome::crash) throw std::runtime_error("The SDK of " + name + " has crashed.");
    if (script.start == StartOutcome::silent) {
        _unansweredStarts.push_back(std::move(done));
        return;
    }
    Answer("initialize_network", script.delay, [this, script, done = std::move(done)](bool works) {
        // Success needs both the answer and the script to agree: with start set to fail, the app
        // hears false after the scripted delay.
        _context.AnswerOnOwnThread([done, succeed = works && script.start == StartOutcome::succeed] { done(succeed); });
    });
}

bool DesktopAdPlugin::Platform_CreateClient(int64_t handle, int network, int adFormat, AdListener listener) {
    if (Fails("create_client")) return false;
    // Made before the lock is taken, so that its constructor doesn't run under it.
    auto client = std::make_unique<NativeAdClient>(ThePhone(), _context, static_cast<AdNetwork>(network),
                                                   static_cast<NativeAdFormat>(adFormat), std::move(listener));
    const std::scoped_lock lock(_clientsMutex);
    // A handle already in use keeps its first client and gives false; the new client is then
    // destroyed, after the lock has been released.
    return _clients.try_emplace(handle, std::move(client)).second;
}

void DesktopAdPlugin::Platform_DisposeClient(int64_t handle) {
    const std::scoped_lock lock(_clientsMutex);
    // The client is destroyed under the lock, so its destructor must not come back to a method
    // that takes it. An unknown handle does nothing.
    _clients.erase(handle);
}

// Clients

NativeAdClient* DesktopAdPlugin::Find(int64_t handle) const {
    const std::scoped_lock lock(_clientsMutex);
    const auto found = _clients.find(handle);
    // The pointer outlives the lock and is good only until the client of this handle is disposed
    // of.
    return found == _clients.end() ? nullptr : found->second.get();
}

NativeAdClient* DesktopAdPlugin::Call(std::string_view call, int64_t handle, const std::string& unitId,
                                      const Json& fields) const {
    NativeAdClient* client = Find(handle);
    if (!client) return nullptr;
    Json line = {{"network", EnumName(client->Network())}, {"format", EnumName(client->Format())}, {"unit", unitId}};
    // Equal keys are overwritten, so a caller's fields must not be called network, format or unit.
    line.update(fields);
    Record(call, line);
    return client;
}

BannerLayout DesktopAdPlugin::LayoutOf(int width, int height, int adPosition) const {
    const std::string key = fmt::format("{}_{}", width, height);
    std::vector<std::string> margins = Split(_context.GetSetting("banner_margins", key).value_or(""), ',');
    // Fills up a short or absent list, so that the indexes below exist; text that isn't a number
    // counts as 0. "0,10,0,20" gives a top margin of 10 and a bottom margin of 20.
    margins.resize(4);  // Left, top, right, bottom.
    BannerLayout layout{.size = Vec2(width, height),
                        .position = static_cast<BannerPosition>(adPosition),
                        .topMargin = static_cast<float>(ParseInt(margins[1]).value_or(0)),
                        .bottomMargin = static_cast<float>(ParseInt(margins[3]).value_or(0))};
    // 320 by 50 is a strip, as 320 exceeds 100; 300 by 250 is not, and keeps its size even with
    // adaptive banners on.
    const bool isStrip = width > 2 * height;
    if (isStrip && _context.GetSetting(kConfiguration, "adaptive_banner") == "True") {
        // The width becomes that of the screen in dp: 1080 pixels at 320 dpi make 540.
        layout.size = {Screen::Size().x / PixelsPerDp(), kAdaptiveBannerHeightDp};
        layout.adaptive = true;
    }
    return layout;
}

void DesktopAdPlugin::Client_SetExtraParameter(int64_t handle, const std::string& unitId, const std::string& key,
                                               const std::string& value) {
    NativeAdClient* client = Call("unit_setting", handle, unitId, {{"key", key}, {"value", value}});
    // Other keys are journalled and have no further effect here.
    if (client && key == "show_scene") client->SetScene(unitId, value);
}

bool DesktopAdPlugin::Client_IsReady(int64_t handle, const std::string& unitId) {
    // Uses Find and not Call, so that asking leaves no line in the journal.
    const NativeAdClient* client = Find(handle);
    return client && client->IsReady(unitId);
}

void DesktopAdPlugin::Client_Load(int64_t handle, const std::string& unitId, int width, int height, int adPosition) {
    if (auto* client = Call("load", handle, unitId, {{"width", width}, {"height", height}, {"position", adPosition}})) {
        client->Load(unitId, LayoutOf(width, height, adPosition));
    }
}

void DesktopAdPlugin::Client_Load(int64_t handle, const std::string& unitId) {
    // Passes no layout, unlike the overload with a size and position.
    if (auto* client = Call("load", handle, unitId)) client->Load(unitId);
}

void DesktopAdPlugin::Client_Show(int64_t handle, const std::string& unitId) {
    if (auto* client = Call("show", handle, unitId)) client->Show(unitId);
}

void DesktopAdPlugin::Client_Hide(int64_t handle, const std::string& unitId) {
    if (auto* client = Call("hide", handle, unitId)) client->Hide(unitId);
}

void DesktopAdPlugin::Client_Destroy(int64_t handle, const std::string& unitId) {
    if (auto* client = Call("destroy", handle, unitId)) client->Destroy(unitId);
}

void DesktopAdPlugin::Client_NotifyWinOrLoss(int64_t handle, const std::string& unitId, bool win) {
    // The outcome of the auction is only journalled; the client isn't told.
    Call(win ? "win" : "loss", handle, unitId);
}

void DesktopAdPlugin::Client_SetInterceptAdCreativeRequest(int64_t handle, const std::string& unitId,
                                                           bool isIntercept) {
    if (auto* client = Call("intercept_creative", handle, unitId, {{"intercept", isIntercept}})) {
        client->SetInterceptCreative(unitId, isIntercept);
    }
}

bool DesktopAdPlugin::Client_IsInterceptAdCreativeRequest(int64_t handle, const std::string& unitId) {
    // Like Client_IsReady, a mere question that isn't journalled; an unknown handle gives false.
    const NativeAdClient* client = Find(handle);
    return client && client->InterceptsCreative(unitId);
}

void DesktopAdPlugin::Client_NotifyLoadAdCreativeOrNot(int64_t handle, const std::string& unitId, bool isLoad) {
    if (auto* client = Call(isLoad ? "load_creative" : "drop_creative", handle, unitId)) {
        client->DecideOnCreative(unitId, isLoad);
    }
}

}  // namespace vialto::desktop
