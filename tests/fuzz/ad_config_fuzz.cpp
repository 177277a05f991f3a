// What the ad library reads from outside: the mediation configuration, fetched or cached, and the JSON payloads with
// which the native plug-in reports ads, bids, errors, payments, the device and its own analytics events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum_names.hpp"
#include "fuzz_support.hpp"
#include "mediation/analytics/load_latency_event_helper.hpp"
#include "mediation/analytics/native_analysis_event.hpp"
#include "mediation/bridge/app_info.hpp"
#include "mediation/config/ad_config.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/plugin_ad.hpp"

namespace vialto::admux {
namespace {

/// A configuration is cached as the JSON of what was read, and must read back the same at the next launch.
void ReadConfiguration(std::string_view text) {
    const std::optional<Response> response = Response::TryParse(text);
    if (!response) return;
    const Json written = response->ToJson();
    const std::optional<Response> cached = Response::Parse(DumpJson(written));
    if (!cached || cached->ToJson() != written) std::abort();
}

void ReadAd(const std::string& payload) {
    try {
        const RevenuePluginAd ad(payload);
        for (const Platform platform : EnumValues<Platform>()) ad.GetNetworkId(platform);
        if (ad.GetLoadLatency()) LoadLatencyEventHelper::TransformLatencyEvent({}, *ad.GetLoadLatency());
    } catch (const JsonError&) {
    }
}

void ReadError(const std::string& payload) {
    try {
        const AdErrorClient error(payload);
        error.ToString();
        if (error.GetLoadLatency()) LoadLatencyEventHelper::TransformLatencyEvent({}, *error.GetLoadLatency());
    } catch (const JsonError&) {
    }
}

void ReadNativeEvents(std::string_view text) {
    try {
        for (const NativeAnalysisEvent& event : NativeAnalysisEvent::ParseList(text)) event.ToString();
    } catch (const std::exception&) {
        // The command bridge reports any failure to read the list, and sends none of it.
    }
}

}  // namespace
}  // namespace vialto::admux

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto::admux;
    vialto::fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadConfiguration(text);
    ReadAd(text);
    ReadError(text);
    if (const auto extras = ExtraParams::Parse(text)) {
        for (const Platform platform : vialto::EnumValues<Platform>()) extras->NetworkId(platform);
    }
    DeviceMirror::Parse(text);
    LoadLatencyEventHelper::TransformLatencyEvent({}, text);
    ReadNativeEvents(text);
    vialto::fuzz::ExpectNothingCaught();
    return 0;
}
