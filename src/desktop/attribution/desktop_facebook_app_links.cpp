/*
 * Answers a deferred link request after 300 ms, with the same link in both fields; a failed or
 * offline fetch still answers, so the caller is not left waiting.
 */
#include "desktop/attribution/desktop_facebook_app_links.hpp"

#include <utility>

namespace vialto::desktop {

void DesktopFacebookAppLinks::FetchDeferredAppLink(std::function<void(const platform::DeferredAppLink&)> answer) {
    constexpr Seconds kFetchTime = 300ms;
    Record("deferred_link");
    Answer("deferred_link", kFetchTime, [this, answer = std::move(answer)](bool works) {
        const std::string link = works && ThePhone().IsOnline() ? Setting<std::string>("deferred_link") : "";
        answer({.url = link, .targetUrl = link});
    });
}

}  // namespace vialto::desktop
