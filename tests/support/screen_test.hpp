#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/ads/ad_tool.hpp"
#include "game/shell/base_panel.hpp"
#include "support/game_data_test.hpp"

namespace vialto::test {

/// Ads that the test plays by hand. There are no interstitials.
class ScriptedAds final : public game::IAdTool {
public:
    /// Both end the rewarded ad that was last asked for.
    void Reward() const { _reward(); }
    void Cancel() const { _cancel(); }

    /// The scene of each rewarded ad asked for.
    std::vector<std::string> scenes;
    bool bannerShown = false;

private:
    void SetContext(game::AdContext /*context*/) override {}
    int InterstitialLevelLimit() const override { return 0; }
    void Initialize() override {}
    void RewardWrapper(const std::string& scene, const std::string& levelStartConfig, game::AdAction rewardAction,
                       game::AdAction cancelAction, game::AdAction showStart, game::AdAction showFailure) override;
    void InterstitialWrapper(const std::string& /*scene*/, game::AdAction action) override { action(); }
    void ShowBanner(const std::string& /*scene*/) override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    bool CanPlayInterRecentAd() override { return false; }

    game::AdAction _reward;
    game::AdAction _cancel;
};

/// A test of the screens: the scene "Game" in this process, with the shipped content. Work it with `ui_robot.hpp`.
/// It needs the library `app`.
class ScreenTest : public GameDataTest {
protected:
    /// Starts the scene for a player who is about to reach level `number`, and waits for the home screen.
    void ShowHome(int number, int coins = 0);
    /// As `ShowHome`, then presses "play" and waits until the level is entered or an offer is open.
    void EnterLevel(int number, int coins = 0);
    /// Pushes a panel and waits for it to settle.
    static game::BasePanel& Open(game::PanelType type, game::PanelAction begin = {});

    /// Bottom first.
    static std::vector<game::PanelType> Panels();
    /// Whether the board takes input within a few seconds.
    static bool BoardGetsReady();
    ScriptedAds& Ads() const { return *_ads; }
    /// The parameters of each event of that name, as "key=value key=value", texts in quotes.
    std::vector<std::string> Sent(std::string_view event) const;

private:
    std::shared_ptr<ScriptedAds> _ads = std::make_shared<ScriptedAds>();
};

}  // namespace vialto::test
