/*
 * Registers a backend route that builds its answer anew for each request, so a changed device file
 * counts from the next one.
 */
#include "desktop/ad_plugin/ad_config_route.hpp"

#include "base/files.hpp"
#include "desktop/phone.hpp"

namespace vialto::desktop {
namespace {

constexpr int kOk = 200;

std::string AnswerFor(const Phone& phone, const Url& url) {
    const Json scripted = phone.device.At("ads.config");
    // A string goes out verbatim, which lets the device file script a body that isn't valid JSON.
    if (!scripted.is_null()) return scripted.is_string() ? scripted.get<std::string>() : DumpJson(scripted);

    Json answer = ParseJson(Files::Read(phone.setup.assetsFolder / "ads/mediation_default_controller_android.json"));
    // The country is echoed from the request; without the parameter it is empty.
    answer["data"]["ip_country"] = url.Parameter("ad_app_cc").value_or("");
    answer["data"]["do_not_sell_region"] = phone.device.Get("ads.do_not_sell_region", false) ? 1 : 0;
    return DumpJson(answer);
}

}  // namespace

void AddAdConfigRoute(Phone& phone) {
    phone.backend.Add(
        {.name = "ad_config", .path = "/Api/getConfigList", .answer = [&phone](const Url& url, const std::string&) {
             return platform::HttpResponse{.status = kOk, .body = AnswerFor(phone, url)};
         }});
}

}  // namespace vialto::desktop
