/*
 * Gathers small helpers for screen sizes, directory copies, feature checks, and the state of
 * network and language. Nothing is kept between calls: screen, network and locale are asked for
 * each time.
 */
#include "mediation/util/utils2.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/render/screen.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/testmode/member_access.hpp"
#include "platform/device.hpp"
#include "platform/locale.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

/// By system-language number. The backend expects the two odd spellings of Chinese.
constexpr std::string_view kLanguageCodes[] = {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs",    "da",   "nl", "en",
                                               "et", "fo", "fi", "fr", "de", "el", "he", "hu",    "is",   "in", "it",
                                               "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",    "ru",   "sr", "sk",
                                               "sl", "es", "sv", "th", "tr", "uk", "vi", "zh_CN", "zh-HK"};

platform::Reachability Reachability() {
    return platform::Get<platform::IDevice>().NetworkReachability();
}

}  // namespace

bool Utils2::IsCsV10Plus(ConcurrentMode mode) {
    // Modes are listed one by one, so a new one counts as older until it is added here.
    // `IsBiddingWinRateOptimizationOn` depends on this answer.
    return mode == ConcurrentMode::CsV10 || mode == ConcurrentMode::CsV11;
}

int Utils2::Dp2Pixels(float dp) {
    constexpr float kBaselineDpi = 160;
    // At 320 dpi, 10 dp become 20 pixels. Halves round away from zero: at 240 dpi, 5 dp are 7.5
    // and become 8.
    return static_cast<int>(std::lround(Screen::Dpi() / kBaselineDpi * dp));
}

float Utils2::Dp2CanvasDimension(float dp, bool isPad) {
    const auto pixels = static_cast<float>(Dp2Pixels(dp));
    // A pad is scaled by height, other devices by width. With a design width of 1000 on a screen
    // 2000 pixels wide, 20 pixels become 10.
    return isPad ? pixels * kDesignSize.y / Screen::Size().y : pixels * kDesignSize.x / Screen::Size().x;
}

void Utils2::CopyDirectory(const Path& source, const Path& destination, bool recursive) {
    namespace fs = std::filesystem;
    // Checked first, so that a missing source doesn't leave an empty destination behind.
    if (!fs::is_directory(source)) {
        throw std::runtime_error("Source directory not found: " + fs::absolute(source).string());
    }
    fs::create_directories(destination);
    // Without `recursive`, only the files directly in the source are copied. A file that already
    // exists in the destination makes the copy throw.
    fs::copy(source, destination, recursive ? fs::copy_options::recursive : fs::copy_options::none);
}

bool Utils2::IsBuildingPlayer() {
    const TypeInfo* build = TypeHandler::FindClass("", "Editor.PlayerBuild");
    // An unregistered type means no build is running. Once it is registered, `IsRunning` must be a
    // static property holding a `bool`, or the look-up or the cast throws.
    return build && std::any_cast<bool>(PropertyHandler.GetStaticValue(*build, "IsRunning"));
}

bool FunctionSwitch::IsBiddingWinRateOptimizationOn(const RequestParameter& reqParam,
                                                    const std::vector<const AdParameter*>& adParameters) {
    // Needs both a recent mode and at least one Facebook unit, so an empty list gives false. The
    // pointers must not be null.
    return Utils2::IsCsV10Plus(reqParam.controller.concurrent) &&
           std::ranges::any_of(adParameters,
                               [](const auto& unit) { return unit->GetPlatform() == Platform::Facebook; });
}

std::string NetworkUtils::GetNetworkStatus() {
    switch (Reachability()) {
        case platform::Reachability::NotReachable:
            return "None";
        case platform::Reachability::CarrierData:
            return "Mobile";
        case platform::Reachability::LocalNetwork:
            return "WIFI";
    }
    return "Unknown";
}

bool NetworkUtils::NetAvailable() {
    // Whatever isn't `NotReachable` counts as available, even a value that `GetNetworkStatus`
    // calls "Unknown".
    return Reachability() != platform::Reachability::NotReachable;
}

std::string LanguageUtil::GetLanguageCode() {
    const platform::Locale locale = platform::Locale::OfDevice();
    // Hindi has no entry in the table, so it is recognised by the locale's language instead.
    if (locale.language == "hi") return "hi";
    // The cast makes a negative number huge, so one comparison covers both ends: 0 gives "af",
    // while -1 and 42 fall back to "en".
    const auto number = static_cast<size_t>(locale.SystemLanguage());
    return std::string(number < std::size(kLanguageCodes) ? kLanguageCodes[number] : "en");
}

}  // namespace vialto::admux
