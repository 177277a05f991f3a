/*
 * Registers a POST route that answers with status 200 and a body from the device file or a sample
 * file.
 */
#include "desktop/http/scripted_route.hpp"

#include <utility>

#include "base/files.hpp"
#include "desktop/phone.hpp"

namespace vialto::desktop {
namespace {

constexpr int kOk = 200;

std::string AnswerOf(const Phone& phone, const std::string& section) {
    const Json scripted = phone.device.At(section + ".answer");
    if (scripted.is_null()) return Files::Read(phone.setup.assetsFolder / "backend" / (section + ".json"));
    // A JSON string is sent as its bare text, which allows a body that isn't JSON; other values
    // are sent as JSON.
    return scripted.is_string() ? scripted.get<std::string>() : DumpJson(scripted);
}

}  // namespace

void AddScriptedRoute(Phone& phone, std::string name, std::string path, std::string section) {
    phone.backend.Add({.name = std::move(name),
                       .method = platform::HttpMethod::Post,
                       .path = std::move(path),
                       .answer = [&phone, section = std::move(section)](const Url&, const std::string&) {
                           // The body is looked up at each request, not once at registration. The
                           // phone is captured by reference, so it has to outlive the route.
                           return platform::HttpResponse{.status = kOk, .body = AnswerOf(phone, section)};
                       }});
}

}  // namespace vialto::desktop
