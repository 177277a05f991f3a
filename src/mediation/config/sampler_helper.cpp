/*
 * Turns the remotely configured sample rates into an on or off setting for each of two keys, and
 * does so again whenever the configuration changes.
 */
#include "mediation/config/sampler_helper.hpp"

#include <fmt/format.h>

#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/config/kx_remote_config.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/util/json_text.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {

void SamplerHelper::Init() {
    KXRemoteConfig::ConfigChangedEvent([] { UpdateSampleRateSettings(); }).Detach();
}

Task<> SamplerHelper::UpdateSampleRateSettings() {
    const std::string text = (co_await KXRemoteConfig::GetSampleRate()).value_or("");
    const std::optional<Json> rates = TryParseJsonObject(text);
    // An empty text just means that no rate was set remotely, so only other text is worth a
    // warning.
    if (!rates && !text.empty()) L::W("The sample rates are not a JSON object: " + text);
    // Without usable rates both keys are still updated, which switches them off instead of leaving
    // an earlier setting in force.
    for (const char* key : {kKeyAdLoadLatency, kKeyTpAdx}) UpdateSampleRateSettings(key, rates ? *rates : Json());
}

void SamplerHelper::UpdateSampleRateSettings(const std::string& key, const Json& sampleRateDict) {
    L::D(fmt::format("Update sample rate => {}: {}", key, JsonMemberText(sampleRateDict, key)));
    const auto rate = sampleRateDict.find(key);
    // A rate written as a string, such as "0.5", isn't a number and counts as not sampled.
    const bool isNumber = rate != sampleRateDict.end() && rate->is_number();
    PluginManagerHelper::SetSampleSettings(
        key, isNumber && ShouldSample(rate->get<double>(), AdPrefs::GetSampleThreshold()));
}

}  // namespace vialto::admux
