/*
 * Loads the build-time settings from a text resource and answers questions about them, such as the
 * target's app id or the networks this build carries. Both loading functions hand their text to
 * `Retrieve`, which decides between parsing, defaults and an exception. The target and the test
 * mode aren't part of the settings: they are asked of `Mediation` on each call that needs them.
 */
#include "mediation/config/mediation_settings.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/record.hpp"
#include "base/text.hpp"
#include "mediation/bridge/platform_extension.hpp"
#include "mediation/config/text_resource.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/app_id_parser.hpp"

namespace vialto::admux {

// These lists give the JSON conversion its field names, so renaming a field also changes the key
// it is read from.
BOOST_DESCRIBE_STRUCT(UserTrackingUsageDescription, (), (Name, DisplayName, localizationName, content))
BOOST_DESCRIBE_STRUCT(MetaKey, (), (android, iOS, extraArguments))
BOOST_DESCRIBE_STRUCT(PlatformInfo, (), (platformId, androidVersionName, iosVersionName, metaKeys))
BOOST_DESCRIBE_STRUCT(MediationSettings, (),
                      (appId, appStoreUrl, localizeUserTrackingUsageDescriptionSetting, userTrackingUsageDescriptions,
                       platforms))

std::vector<UserTrackingUsageDescription> UserTrackingUsageDescription::Defaults() {
    // Each entry carries its own key, so its position means nothing: the fourth here is `Fr`,
    // while the fourth in the enum is `De`.
    return {
        {Key::En, "User Tracking Usage Description (en)", "en",
         "This uses device info for more personalized ads and content"},
        {Key::ZhHans, "Chinese, Simplified (zh-Hans)", "zh-Hans", "我们使用设备信息来提供个性化的广告和内容。"},
        {Key::ZhHant, "Chinese, Traditional (zh-Hant)", "zh-Hant", "我們使用設備信息來提供個性化的廣告和內容。"},
        {Key::Fr, "French (fr)", "fr",
         "Cela permet d'utiliser les informations du téléphone pour afficher des contenus publicitaires plus "
         "pertinents."},
        {Key::De, "German (de)", "de", "Dies benutzt Gerätinformationen für relevantere Werbeinhalte"},
        {Key::Ja, "Japanese (ja)", "ja",
         "これはユーザーデータをもとに、より関連性の高い広告コンテンツをお客様に提供します"},
        {Key::Ko, "Korean (ko)", "ko", "보다 개인화된 광고 및 콘텐츠를 위해 기기 정보를 사용합니다."},
        {Key::Es, "Spanish (es)", "es",
         "Esto utiliza la información del dispositivo para anuncios y contenido más personalizados"},
    };
}

bool PlatformInfo::IsRuntimeValid() const {
    // Only the current target's version counts: an entry with just `androidVersionName` is valid
    // on Android and nowhere else. Every target other than Android uses the iOS name.
    return !(Mediation::GetTarget() == Target::Android ? androidVersionName : iosVersionName).empty();
}

std::string PlatformInfo::GetAppKey() const {
    if (Mediation::Instance().TestMode()) {
        std::string testAppId = PlatformExtension::GetTestAppId(platformId).value_or("");
        // A network without a test id falls through to its configured key, so test mode alone
        // doesn't guarantee a test id.
        if (!IsBlank(testAppId)) return testAppId;
    }
    return Mediation::GetTarget() == Target::Android ? metaKeys.android : metaKeys.iOS;
}

Task<MediationSettings> MediationSettings::RetrieveAsync() {
    co_return Retrieve(co_await TextResource::LoadAsync(Mediation::kConfigFileName), true);
}

MediationSettings MediationSettings::RetrieveSync(bool throwException) {
    return Retrieve(TextResource::Load(Mediation::kConfigFileName), throwException);
}

MediationSettings MediationSettings::Retrieve(const std::optional<std::string>& resource, bool throwException) {
    // `throwException` has no say over text that is present: malformed JSON throws even when it is
    // false.
    if (resource && !IsBlank(*resource)) return FromJsonText<MediationSettings>(*resource);
    // The defaults have an empty `appId` and no platforms, but do contain the tracking texts, so
    // `TargetAppId` may still throw later.
    if (!throwException) return {};
    throw std::runtime_error(fmt::format("Mediation {}.json {}", Mediation::kConfigFileName,
                                         resource ? "content is null or empty or white space"
                                                  : "不存在, 请按照集成文档在Mediation设置面板配置所有必要信息"));
}

std::string MediationSettings::TargetAppId() const {
    return TargetAppId(Mediation::GetTarget());
}

std::string MediationSettings::TargetAppId(Target target) const {
    // A missing id and a blank one are treated alike.
    std::string id = AppIdParser::GetAppId(target, appId).value_or("");
    if (IsBlank(id)) throw std::runtime_error(fmt::format("请在Mediation设置面板配置 {} AppId", EnumName(target)));
    return id;
}

PlatformInfo MediationSettings::SearchPlatform(Platform platform) const {
    // The first match wins if a network is listed twice. The caller gets a copy, so changing it
    // leaves the settings alone. The record for an unlisted network has `CoreFramework` as its id,
    // not the one asked for.
    const auto found = std::ranges::find(platforms, platform, &PlatformInfo::platformId);
    return found == platforms.end() ? PlatformInfo() : *found;
}

std::vector<PlatformInfo> MediationSettings::SupportedRuntimePlatforms() const {
    std::vector<PlatformInfo> supported = platforms;
    // Works on a copy and keeps the order of what remains. An entry needs both a configuration
    // attribute for its platform and a version for the current target.
    std::erase_if(supported, [](const PlatformInfo& info) {
        const bool known =
            PlatformExtension::GetAttributeOfType<PlatformConfigurationAttribute>(info.platformId).has_value();
        return !known || !info.IsRuntimeValid();
    });
    return supported;
}

}  // namespace vialto::admux
