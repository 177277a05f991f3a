/*
 * Answers value predictions inside the process: a POST route on the phone's backend takes its body
 * from the device file, or from a sample in the assets folder when the device file scripts none.
 */
#include "desktop/prediction/prediction_route.hpp"

#include "base/files.hpp"
#include "desktop/phone.hpp"

namespace vialto::desktop {
namespace {

constexpr int kOk = 200;

std::string Prediction(const Phone& phone) {
    const Json scripted = phone.device.At("prediction.answer");
    if (scripted.is_null()) return Files::Read(phone.setup.assetsFolder / "backend/prediction.json");
    // A string goes out as it stands, so even a body that is not valid JSON can be scripted; an
    // object or a number is dumped to text first.
    return scripted.is_string() ? scripted.get<std::string>() : DumpJson(scripted);
}

}  // namespace

void AddPredictionRoute(Phone& phone) {
    phone.backend.Add({.name = "predict",
                       .method = platform::HttpMethod::Post,
                       .path = "/predict/",
                       .answer = [&phone](const Url&, const std::string&) {
                           // The body is worked out for each request, not once when the route is
                           // added.
                           return platform::HttpResponse{.status = kOk, .body = Prediction(phone)};
                       }});
}

}  // namespace vialto::desktop
