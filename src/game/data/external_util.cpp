/*
 * Opens web and mail addresses outside the game and falls back to the clipboard if no app takes
 * them. OnFeedback passes its text through OnOpenEmail to OnOpenUrl, which gives the platform's
 * opener the address and a callback for failure. That callback copies the address, shows a notice
 * if SetNoAppNotice has set one, and raises NoAppEvent.
 */
#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/immortal.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/support_settings.hpp"
#include "platform/address_opener.hpp"
#include "platform/clipboard.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::game::ExternalUtil {
namespace {

constexpr std::string_view kMail = "mailto:";

std::function<void(const std::string&)>& NoAppNotice() {
    static std::function<void(const std::string&)> notice;
    return notice;
}

std::string GetBody() {
    const platform::IDevice& device = platform::Get<platform::IDevice>();
    return fmt::format(
        "My problem/suggestion is:\n\n\n\n\n\n"
        "Please don't delete the info below!\n"
        "App id : {}\nApp version : {}\nUser id : {}\nModel : {}\nOS version : {}\nMaxlevel : {}",
        device.App().id, device.App().version, nimbra::ApplicationExtension::GetClientId().value_or(""),
        device.System().model, device.System().operatingSystem, GameArchive::Instance().UserConfig().MaxNormalLevel());
}

}  // namespace

void OnFeedback(int /*level*/, std::string_view /*subject*/) {
    OnOpenEmail(SupportSettings::Instance().Email, "Vialto Feedback", GetBody());
}

void OnOpenEmail(std::string_view email, std::string_view subject, std::string_view body) {
    // Encoding keeps a line break, "&" or "?" in the texts from ending a field of the address.
    OnOpenUrl(fmt::format("mailto:{}?subject={}&body={}", email, PercentEncode(subject), PercentEncode(body)));
}

void OnOpenUrl(const std::string& url) {
    // The url is captured by copy, so the callback does not depend on the caller's string.
    platform::Get<platform::IAddressOpener>().Open(url, [url] {
        LogUtils::ToolLog("No app opens " + url);
        platform::Get<platform::IClipboard>().SetText(AddressToCopy(url));
        // What was copied, and where it can be pasted.
        const bool mail = url.starts_with(kMail);
        // Calling an empty std::function would throw, hence the test.
        if (NoAppNotice())
            NoAppNotice()(LanguageSettings::GetLocalContent(mail ? "Toast_Mail_Copied" : "Toast_Link_Copied"));
        NoAppEvent().Raise();
    });
}

void SetNoAppNotice(std::function<void(const std::string& text)> notice) {
    NoAppNotice() = std::move(notice);
}

Event<>& NoAppEvent() {
    static Immortal<Event<>> event;
    return *event;
}

std::string AddressToCopy(const std::string& url) {
    if (!url.starts_with(kMail)) return url;
    // The prefix has 7 characters, so a "?" at 20 leaves 13 to copy. Without a "?" the count stays
    // huge, and substr takes the rest of the string.
    return PercentDecode(url.substr(kMail.size(), url.find('?') - kMail.size()));
}

}  // namespace vialto::game::ExternalUtil
