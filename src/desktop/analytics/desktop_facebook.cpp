/*
 * Stands in for Facebook's SDK by writing its start and app events to the journal.
 */
#include "desktop/analytics/desktop_facebook.hpp"

#include <utility>

#include "desktop/analytics/parameters_json.hpp"

namespace vialto::desktop {

void DesktopFacebook::Init(std::function<void()> onComplete, std::function<void(bool)> /*onHideGame*/) {
    constexpr Seconds kStartTime = 200ms;
    Record("init", {{"app_id", AppIds().front()}, {"client_token", ClientToken()}});
    // The _initialized flag is set before onComplete runs, which is called for a failed start too.
    Answer("init", kStartTime, [this, onComplete = std::move(onComplete)](bool works) {
        _initialized = works;
        onComplete();
    });
}

void DesktopFacebook::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const platform::AnalyticsParameters& parameters) {
    Json fields = {{"name", name}, {"params", ParametersJson(parameters)}};
    // Without a value the field is left out, so none differs from 0.
    if (valueToSum) fields["value_to_sum"] = ToJson(*valueToSum);
    Record("event", fields);
}

}  // namespace vialto::desktop
