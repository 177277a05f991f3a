#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/board/board.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/ads/ad_tool.hpp"
#include "game/shell/panel_type.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {

/// Remembers what the screens were last told.
struct FakeScreens final : IGameUI, IGameBottom {
    void Restart() override {}
    void VisibleGroup(bool visible) override { groupVisible = visible; }
    void VisibleButtons(bool visible) override { buttonsVisible = visible; }
    void ChangeTopLevel(LevelMode, int) override {}
    void ChangeSetting(LevelMode) override {}
    void ChangeRevokeButtonState(int count) override { revokes = count; }
    void ChangeTubeButtonState(int, int limit) override { tubeLimit = limit; }

    Task<> SetGuideHand() override { return CompletedTask(); }
    void ShowBottomText(const std::string& content) override { text = content; }
    void HideBottomText() override { text.clear(); }
    void ShowGuideHand(Vec2 worldPos) override { hand = worldPos; }
    void HideGuideHand(bool) override { hand.reset(); }

    bool groupVisible = false;
    bool buttonsVisible = false;
    int revokes = 0;
    int tubeLimit = 0;
    std::string text;
    std::optional<Vec2> hand;
};

/// Holds every ad open until the test answers it.
struct HeldAds final : IAdTool {
    void SetContext(AdContext) override {}
    int InterstitialLevelLimit() const override { return kInterstitialLevelLimit; }
    void Initialize() override {}
    void RewardWrapper(const std::string& scene, const std::string&, AdAction onReward, AdAction onCancel, AdAction,
                       AdAction) override {
        InterstitialWrapper(scene, std::move(onReward));
        cancel = std::move(onCancel);
    }
    void InterstitialWrapper(const std::string& scene, AdAction action) override {
        scenes.push_back(scene);
        finish = std::move(action);
    }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    bool CanPlayInterRecentAd() override { return true; }

    std::vector<std::string> scenes;
    AdAction finish;
    AdAction cancel;
};

/// The puzzle on its own: the shipped scene and skins, boards of the test's choosing, and empty panels.
class PuzzleTest : public test::GameDataTest {
protected:
    /// The first level with nothing of the tutorial about it.
    static constexpr int kPlainLevel = 3;

    PuzzleTest();
    ~PuzzleTest() override;

    static NormalLevel Level(std::string_view layout, bool hidden = false);

    /// Enters the game at level `number`. Every level has this board, and so has the special one unless it is given.
    void Enter(const NormalLevel& level, int number = kPlainLevel, const std::optional<NormalLevel>& special = {});
    /// The same, and waits for the tubes to have entered.
    void Start(std::string_view layout, int number = kPlainLevel, bool hidden = false);
    static void Settle();

    static GameController& Game() { return *GameController::Instance(); }
    static const Board& TheBoard() { return Game().GetBoard(); }
    static BottleEntity& Tube(size_t index) { return *TheBoard().Tubes().at(index); }
    static std::string Situation() { return TheBoard().GetSituation(); }

    /// Two frames, so whatever it starts is still under way.
    static void Touch(size_t tube);
    /// Taps each tube and lets the board come to rest.
    static void Tap(std::initializer_list<size_t> tubes);

    /// Every ball lies visible in its slot, inside the glass, and nothing is counted as busy.
    static void ExpectAtRest();

    /// One parameter of each event of that name.
    std::vector<Json> Reported(std::string_view event, const std::string& parameter) const;
    bool WasPushed(PanelType type) const;

    FakeScreens _screens;
    std::shared_ptr<HeldAds> _ads = std::make_shared<HeldAds>();
    std::vector<PanelType> _pushed;
    std::vector<std::string> _sounds;

private:
    Subscription _soundListener;
};

}  // namespace vialto::game
