/*
 * Checks the geometry of the board: where tubes are placed, how their pieces stack, the curve a
 * ball flies along, and the pool that hands out components again. The layout tests build a board
 * without the game around it, call Relocate, and read the tube positions at once. ExpectFits then
 * converts those positions to pixels for one screen size and compares them with the space between
 * head-up display and banner. The flight tests use small round numbers whose results can be worked
 * out by hand.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/assets/assets.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/data/game_assets.hpp"
#include "game/puzzle/board/bezier_demo.hpp"
#include "game/puzzle/board/flight_path.hpp"
#include "game/puzzle/board/transform_util.hpp"
#include "game/puzzle/board/vialto_grid.hpp"
#include "game/puzzle/puzzle_fixture.hpp"
#include "game/puzzle/scene_tuning.hpp"
#include "game/shell/render_settings.hpp"

namespace vialto::game {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

/// In design pixels, from the top and from the bottom of the screen.
constexpr float kHudHeight = 240;
constexpr float kBannerHeight = 200;

/// One shipped board of each mode, height and number of tubes.
std::map<std::tuple<LevelMode, int, size_t>, NormalLevel> ShippedShapes() {
    const GameAssets assets = GameAssets::Load();
    std::map<std::tuple<LevelMode, int, size_t>, NormalLevel> shapes;
    const auto add = [&](LevelMode mode, const NormalLevel& level) {
        // try_emplace keeps the first level of a shape and drops later ones, so the layout test
        // runs once per shape instead of once per level.
        shapes.try_emplace({mode, level.bottleHeight, level.bottles.size()}, level);
    };
    for (const NormalLevel& level : assets.levelAssets_B.NormalLevels) add(LevelMode::Classic, level);
    for (const SpecialLevel& level : assets.levelAssets_B.SpecialLevels) add(LevelMode::Special, level.levelData);
    for (const auto& [group, levels] : assets.dynamicLevelAssets.levels) {
        for (const NormalLevel& level : levels) add(LevelMode::Classic, level);
    }
    return shapes;
}

/// A tube with a ball lifted above it, in screen pixels.
Rect RoomOf(const BottleEntity& tube) {
    // BottomPos and TopPos are the middles of the two edges, hence half the width to either side.
    // The ball adds room at the top only. The result depends on the camera, so the screen has to
    // be set before.
    const BottleTransformation& place = tube.Transformation();
    const float ballRadius = 0.6f * VialtoGrid::CurrentScale();
    return Camera::MainView().Apply(
        Rect{place.BottomPos() - Vec2(place.Width() / 2, 0), tube.TopPos() + Vec2(place.Width() / 2, ballRadius)});
}

// The y axis points up: the banner limits the minimum and the head-up display the maximum. At a
// design scale of 1 and a height of 1920, the tubes must stay between 200 and 1680, with their
// centre within 80 of 960.
void ExpectFits(const Board& board, Vec2 screen) {
    Screen::Set({.size = screen, .safeArea = {{0, 0}, screen}});
    const float scale = Screen::DesignScale();
    std::vector<Rect> rooms;
    for (const auto& tube : board.Tubes()) {
        const Rect room = RoomOf(*tube);
        // The room is compared before it is added, so each pair is tested once and no room is
        // tested against itself.
        for (const Rect& other : rooms) EXPECT_FALSE(room.Overlaps(other));
        rooms.push_back(room);
    }
    Rect all = rooms.front();
    for (const Rect& room : rooms) all = all.Union(room);
    // Only the left margin is measured. The centre being within one pixel of the middle bounds the
    // right margin too.
    EXPECT_GE(all.min.x, 10 * scale);
    EXPECT_NEAR(all.Center().x, screen.x / 2, 1);
    EXPECT_NEAR(all.Center().y, screen.y / 2, 80 * scale);
    EXPECT_GE(all.min.y, kBannerHeight * scale);
    EXPECT_LE(all.max.y, screen.y - kHudHeight * scale);
}

class LayoutTest : public PuzzleTest {
protected:
    // The atlas of the chosen skin is loaded here, before a test makes a board that takes its skin
    // from RenderSettings.
    LayoutTest() { RenderSettings::SetBottleAtlas(Assets::Load<SpriteAtlas>(RenderSettings::GetBottleName())); }

    static Board& MakeBoard(const BoardTuning& tuning) {
        auto& board = SceneObject::Create("Board").Add<Board>(tuning);
        board.SetBottleSkin(RenderSettings::InUseBottleSkin());
        return board;
    }

    static BoardTuning StillTuning() {
        BoardTuning tuning = SceneTuning::Load().board;
        // Without the animation Relocate puts the tubes in place at once, so positions can be read
        // without running frames.
        tuning.grid.animated = false;
        return tuning;
    }
};

TEST_F(LayoutTest, EveryShippedBoardFitsEveryScreenAlsoWithItsExtraTube) {
    Board& board = MakeBoard(StillTuning());
    for (const auto& [shape, level] : ShippedShapes()) {
        board.Clear();
        board.Build(level);
        for (const bool extra : {false, true}) {
            if (extra) board.ProvideExtraTube(level.bottleHeight);
            // One layout serves all three screens: Relocate is not repeated when the screen
            // changes, only the conversion to pixels is.
            board.Relocate(std::get<LevelMode>(shape));
            for (const Vec2 screen : {Vec2(1080, 1920), Vec2(1080, 2400), Vec2(1536, 2048)}) {
                SCOPED_TRACE(fmt::format("{} tubes of {} on {}x{}", board.Tubes().size(), level.bottleHeight, screen.x,
                                         screen.y));
                ExpectFits(board, screen);
            }
        }
    }
}

TEST_F(LayoutTest, ThreeRowsStayInTheirAreaHoweverOftenTheyAreLaidOut) {
    BoardTuning tuning;
    tuning.grid = {.limits = {{1, 2, 0.5f}}, .reSize = false, .realWidth = 10, .realHeight = 20};
    Board& board = MakeBoard(tuning);
    board.Build(Level("['a','a','a','a','****']"));
    // The second round must give the same numbers as the first, so Relocate may not build on the
    // positions it left behind.
    for (int round = 0; round < 2; ++round) {
        board.Relocate(LevelMode::Classic);
        const BottleTransformation& first = board.Tubes().front()->Transformation();
        EXPECT_NEAR(first.Pos().y + first.RawHeight() / 2, 5, 1e-4f);
        EXPECT_NEAR(glm::distance(board.Tubes().back()->Transformation().Pos(), Vec2(0, -5)), 0, 1e-4f);
    }
    // Two pieces of length 2 between 0 and 10 leave 6, shared as three gaps of 2, which puts the
    // centres at 3 and 7.
    EXPECT_THAT(VialtoGrid::LocateSegment(0, 10, 2, 2, true), ElementsAre(3, 7));
}

TEST_F(LayoutTest, PiecesAbutAtEveryHeightAndATapHitsFromTheLeftAndBottomEdge) {
    Board& board = MakeBoard(StillTuning());
    for (int size = 1; size <= 8; ++size) {
        // No level was built, so the extra tube is the only kind on this board. Its pieces are
        // listed from the bottom, and each must begin where the one before ended.
        const BottleEntity& tube = board.ProvideExtraTube(size);
        float top = 0;
        for (const auto& piece : tube.Renderer().RenderList()) {
            EXPECT_NEAR(piece->Bounds().min.y, top, 1e-4f) << size;
            top = piece->Bounds().max.y;
        }
        EXPECT_EQ(std::ssize(tube.Renderer().RenderList()), size);
    }
    const BottleTransformation& tube = board.Tubes().front()->Transformation();
    // The left and bottom edges belong to the tube, the right and top ones do not, so a point on a
    // border shared by two tubes hits one of them.
    EXPECT_TRUE(tube.PosInRange({-tube.Width() / 2, 0}));
    EXPECT_FALSE(tube.PosInRange({tube.Width() / 2, 0}));
    EXPECT_FALSE(tube.PosInRange({0, tube.Height()}));
}

TEST(FlightTest, TheCurveRisesOverBothTubesAndLeansFromTheLowerOne) {
    const FlightTuning shape{
        .verticalOffset = 4, .control1VerOffset = 2, .control2VerOffset = 6, .control2HorOffset = 3, .segmentCount = 2};
    // With two segments the curve returns the points at one half and at the end, without the
    // start. The half point is (start + 3 * control1 + 3 * control2 + end) / 8. From (0, 8) to (8,
    // 0) the controls (0, 10) and (5, 6) give (2.875, 7), and the way back gives the same. The
    // sideways offset of 3 is limited to the distance between the tubes: it is 0 for tubes in one
    // column and 2 in the last case.
    const struct {
        Vec2 start;
        Vec2 end;
        Vec2 middle;
    } flights[] = {
        {{0, 0}, {8, 0}, {4, 3}},      {{0, 8}, {8, 0}, {2.875f, 7}}, {{8, 0}, {0, 8}, {2.875f, 7}},
        {{8, 8}, {0, 0}, {5.125f, 7}}, {{0, 8}, {0, 0}, {0, 7}},      {{0, 8}, {2, 0}, {0.25f, 7}},
    };
    for (const auto& [start, end, middle] : flights)
        EXPECT_THAT(FlightCurve(start, end, shape), ElementsAre(middle, end));

    // The two stretches are 5 and 15 long, together 20, which makes the shares 0.25 and 0.75.
    const std::vector<Vec2> path{{0, 0}, {3, 4}, {3, 19}};
    EXPECT_THAT(TransformUtil::CalculateRatio(path), Pointwise(FloatNear(1e-6f), {0.25f, 0.75f}));
}

TEST(FlightTest, TheDemoFollowsItsHandles) {
    SceneObject& demo = SceneObject::Create("Demo");
    SceneObject& end = demo.AddChild("End");
    demo.Add<BezierDemo>(std::array<Handle<SceneObject>, 4>{demo, demo, demo, end});
    // The handle moves after the demo was added, so the line has to be computed again during the
    // frames that follow.
    end.SetLocalPosition({2, 3});
    test::RunFrames();
    EXPECT_EQ(demo.Get<LineRenderer>()->Positions().back(), Vec2(2, 3));
}

TEST(ObjectPoolTest, KeepsSomeReusesTheLastAndSkipsTheDestroyed) {
    ObjectPool<Component> pool(2, []() -> Component& { return SceneObject::Create("Item").Add<Component>(); });
    // Three items are taken before one is returned, one more than the pool of 2 will keep.
    const std::array items{&pool.Get(), &pool.Get(), &pool.Get()};
    EXPECT_TRUE(pool.Recycle(*items[0]));
    EXPECT_TRUE(pool.Recycle(*items[1]));
    EXPECT_FALSE(pool.Recycle(*items[2]));
    EXPECT_EQ(&pool.Get(), items[1]);
    // Item 0 is the one left in the pool, and destroying its object must make Get pass over it.
    items[0]->Object().DestroyNow();
    EXPECT_NE(&pool.Get(), items[0]);
}

}  // namespace
}  // namespace vialto::game
