/*
 * Sets up the game around a puzzle and drives it for the tests. The constructor prepares skins,
 * panels, ads and the sound listener; Enter then loads levels and creates the controller, and
 * Start also waits for the board to settle. Touch and Tap send real taps at the screen position of
 * a tube, and Settle runs frames until no operation is counted. What happened is collected in the
 * fixture's lists, which the tests read directly.
 */
#include "game/puzzle/puzzle_fixture.hpp"

#include <algorithm>

#include "engine/assets/assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/game_assets.hpp"
#include "game/data/level_settings.hpp"
#include "game/levels/level_parser.hpp"
#include "game/puzzle/board/draw_order.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/render_settings.hpp"
#include "game/shell/ui_manager.hpp"
#include "support/ui_robot.hpp"

namespace vialto::game {
namespace {

/// Closes at once, so that it never stands between a tap and the board.
class FleetingPanel final : public BasePanel {
    void OnBegin() override { UIManager::Instance().Pop(this); }
};

}  // namespace

PuzzleTest::PuzzleTest() {
    Boot<>();
    const RenderAssets skins = ReadRenderAssets(Assets::Folder() / "catalog/render.tsv");
    RenderSettings::LoadSpriteAssets(&skins);
    // Every kind starts with skin 1, whatever the archive held, so that tests can tell a change of
    // skin from the start.
    for (const ShopItemType kind : {ShopItemType::Tube, ShopItemType::Ball, ShopItemType::Theme}) {
        GameArchive::Instance().ShopConfig().SetUsingSkin(kind, 1);
    }
    for (const PanelType type : EnumValues<PanelType>()) {
        // Each panel is replaced by one that notes its type and closes, so _pushed lists the
        // panels in the order they were opened.
        Assets::RegisterPrefab("Panel/" + EnumName(type), [this, type](SceneObject& panel) {
            _pushed.push_back(type);
            panel.Add<FleetingPanel>();
        });
    }
    AdManager::Initialize(_ads);
    // The subscription is the last member declared and therefore the first destroyed, before the
    // list its listener writes to.
    _soundListener =
        AudioSource::OnPlayedEvent().Subscribe([this](const AudioClip& clip) { _sounds.push_back(clip.Name()); });
}

PuzzleTest::~PuzzleTest() {
    // There may be no controller, because a test never entered the game or destroyed it. This body
    // runs before the members go, so the controller ends while the screens handed to it still
    // exist.
    if (GameController::Instance()) Game().Object().DestroyNow();
}

NormalLevel PuzzleTest::Level(std::string_view layout, bool hidden) {
    NormalLevel level = LevelParser::ToNormal(layout);
    level.isHideLevel = hidden;
    return level;
}

void PuzzleTest::Enter(const NormalLevel& level, int number, const std::optional<NormalLevel>& special) {
    // Three levels follow the one entered, so a test can win and move on. For number 3 there are
    // six, numbered 1 to 6 below.
    LevelAssets levels{std::vector(number + 3, level), {{number, special.value_or(level)}}};
    for (int index = 0; NormalLevel & normal : levels.NormalLevels) normal.levelIndex = ++index;
    levels.SpecialLevels[0].levelData.levelIndex = 1;
    LevelSettings::LoadLevelAssets(std::move(levels));
    // The level before the wanted one counts as the highest passed, which makes the game open at
    // number. This has to be set before the controller is created.
    LevelSettings::SetMaxNormalLevel(number - 1);

    SceneObject::Create("Game").Add<GameController>(PlayScreens{_screens, _screens});
    test::RunFrames();
    // As the home screen's button does.
    if (number > 1) Game().InitializeGame();
    // The game is entered here, but tubes may still be moving. A failed assertion leaves this
    // function only, and the calling test goes on.
    ASSERT_TRUE(test::RunUntil(GameController::IsEnteredGame));
}

void PuzzleTest::Start(std::string_view layout, int number, bool hidden) {
    Enter(Level(layout, hidden), number);
    Settle();
}

void PuzzleTest::Settle() {
    // Needs a living controller. The 250 ms afterwards run even if nothing was counted as busy.
    ASSERT_TRUE(test::RunUntil([] { return Game().OperationCount() == 0; }, 5s));
    test::RunFor(250ms);
}

void PuzzleTest::Touch(size_t tube) {
    test::Tap(TheBoard().ScreenPointOf(Tube(tube)));
}

void PuzzleTest::Tap(std::initializer_list<size_t> tubes) {
    // Each tap is settled before the next, so {0, 2} lifts from tube 0 and then pours into tube 2.
    for (const size_t tube : tubes) {
        Touch(tube);
        Settle();
    }
}

void PuzzleTest::ExpectAtRest() {
    EXPECT_EQ(Game().OperationCount(), 0);
    EXPECT_EQ(TheBoard().Selected(), nullptr);
    for (const auto& tube : TheBoard().Tubes()) {
        EXPECT_FALSE(tube->IsBusy());
        for (const auto& segment : tube->Renderer().RenderList()) EXPECT_EQ(segment->Alpha(), 1);
        const auto balls = tube->Object().GetAllInChildren<BallEntity>();
        // The balls are counted in the scene tree, so one left under the wrong tube is found even
        // when the tube's own count is right.
        EXPECT_EQ(std::ssize(balls), tube->Size());
        for (const BallEntity* ball : balls) {
            EXPECT_EQ(ball->Transformation().LocalPos(), Vec2(0));
            EXPECT_NEAR(ball->Transformation().Scale().x, 1, 1e-4f);
            EXPECT_EQ(ball->Renderer().ColorSprite().Alpha(), 1);
            EXPECT_EQ(ball->Renderer().ColorSprite().SortingOrder(), DrawOrder::kBall);
            EXPECT_EQ(ball->Renderer().MaskSprite().Alpha(), ball->State() == BallState::Hiding ? 1 : 0);
        }
    }
}

std::vector<Json> PuzzleTest::Reported(std::string_view event, const std::string& parameter) const {
    std::vector<Json> values;
    // Values come in the order of sending. at() throws if an event lacks the parameter, so a
    // missing one cannot pass as empty.
    for (const Json& sent : Analytics().Sent(event)) values.push_back(sent.at(parameter));
    return values;
}

bool PuzzleTest::WasPushed(PanelType type) const {
    return std::ranges::count(_pushed, type) > 0;
}

}  // namespace vialto::game
