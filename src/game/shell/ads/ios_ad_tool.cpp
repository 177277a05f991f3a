/*
 * Answers ad requests on the spot, inside the caller's own call: a rewarded one as cancelled, an
 * interstitial as finished.
 */
#include "game/shell/ads/ios_ad_tool.hpp"

#include "game/data/language_settings.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {

// Of the four actions only cancelAction can run, so no reward is given without an ad.
void IosAdTool::RewardWrapper(const std::string& /*scene*/, const std::string& /*levelStartConfig*/,
                              AdAction /*rewardAction*/, AdAction cancelAction, AdAction /*showStart*/,
                              AdAction /*showFailure*/) {
    if (cancelAction) cancelAction();
    UIManager::Instance().Toast(LanguageSettings::GetLocalContent("Toast_NoAd"));
}

void IosAdTool::InterstitialWrapper(const std::string& /*scene*/, AdAction action) {
    if (action) action();
}

}  // namespace vialto::game
