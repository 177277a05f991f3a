/*
 * Builds small scenes and checks what the engine paints and what it keeps between frames. Tests
 * add objects through Show or Paint, then look in one of two ways: PixelAt takes a screenshot of
 * the scene as it stands, while a Renderer over an SDL surface is driven frame by frame and leaves
 * its result in the surface's pixels. The copies of a recorded frame, the counters of LastFrame
 * and the bytes held by RasterCache tell how a frame was made. Where a test must know that worker
 * threads are done, it calls Workers::WaitIdle before the next frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <thread>

#include "base/memory_stats.hpp"
#include "base/workers.hpp"
#include "engine/render/bitmap_job.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "support/frames.hpp"

namespace vialto {
namespace {

// Colours are 0xAARRGGBB with an opaque alpha. A screenshot's pixels have that alpha too and
// compare directly; the top byte of a surface's pixels is unused, so it is masked off with
// 0xFFFFFF or filled in with "| kBlack" first.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// In a surface whose rows lie kSide pixels apart, the pixel in row y and column x is at y * kSide
// + x, with row 0 at the top.
constexpr int kSide = 100;

// Wraps SVG content in a picture of 100 by 100 units. Each call makes a new Sprite, so two squares
// of one colour still count their rasters apart. The attributes go into the root tag, where
// data-slice belongs.
SpriteRef Picture(std::string_view content, std::string_view attributes = "") {
    return std::make_shared<Sprite>(
        "test", fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" {}>{}</svg>)",
                            attributes, content));
}

SpriteRef Square(std::string_view color) {
    return Picture(fmt::format(R"(<rect width="100" height="100" fill="{}"/>)", color));
}

// Hands the painter to a function, so that a test can call Painter's methods directly. The
// function runs at each drawing, after Paint has returned, so what it captures by reference must
// live until the last of them.
struct Sketch final : Drawable {
    explicit Sketch(std::function<void(Painter&)> itsPaint) : paint(std::move(itsPaint)) {}
    void Draw(Painter& painter) override { paint(painter); }

    std::function<void(Painter&)> paint;
};

/// A sheet over the whole screen, in front of everything, as a cover between two screens is.
struct Cover final : Drawable {
    Cover() : Drawable(SortingLayer::Overlay) {}
    // Without a transform the painter's coordinates are screen pixels, so this rectangle is the
    // whole screen. No other picture here is pure green, so a green pixel tells that the cover was
    // drawn.
    void Draw(Painter& painter) override { painter.FillRect({{0, 0}, Vec2(kSide)}, {}, Color::Rgb(0x00FF00)); }
    bool CoversScreen() override { return true; }
};

/// A screen of 100 pixels that shows the world from -5 to 5.
class RenderTest : public testing::Test {
protected:
    RenderTest() {
        // Ten world units over 100 pixels make 10 pixels a unit, and a Picture at scale 1 is one
        // unit wide. The scale therefore gives the size on the screen: 1 is 10 pixels, 10 just
        // fills the screen, 30 is 300 pixels.
        Screen::Set({.size = Vec2(kSide)});
        SceneObject::Create("Camera").Add<Camera>().SetOrthographicSize(5);
    }

    // Objects of equal layer and order are drawn by age, so the order of the calls to Show decides
    // which picture lies on top.
    static SpriteRenderer& Show(SpriteRef sprite, Vec2 position = {0, 0}) {
        auto& renderer = SceneObject::Create("Sprite").Add<SpriteRenderer>(std::move(sprite));
        renderer.Object().SetLocalPosition(position);
        return renderer;
    }
    static void Paint(std::function<void(Painter&)> paint) {
        SceneObject::Create("Sketch").Add<Sketch>(std::move(paint));
    }
    // Draws the scene anew at each call, so a change shows without a frame in between. Bitmap rows
    // run down from the top while y runs up: y = 80 reads row 100 - 1 - 80 = 19.
    static uint32_t PixelAt(int x, int y) { return Renderer::Screenshot().At(x, kSide - 1 - y); }
};

TEST_F(RenderTest, DrawsByLayerThenOrderThenAge) {
    SpriteRenderer& red = Show(Square("red"), {2, 3});
    SpriteRenderer& blue = Show(Square("blue"), {2, 3});
    // Position (2, 3) puts both centres at x = 50 + 2 * 10 = 70 and y = 50 + 3 * 10 = 80. Layer
    // and order are equal so far, so the younger blue wins.
    EXPECT_EQ(PixelAt(70, 80), kBlue);
    EXPECT_EQ(PixelAt(70, 20), kBlack) << "y is up";
    red.SetSortingOrder(1000);
    EXPECT_EQ(PixelAt(70, 80), kRed);
    // The layer outweighs the order: blue in Entity lies over red in spite of red's 1000.
    blue.SetLayer(SortingLayer::Entity);
    EXPECT_EQ(PixelAt(70, 80), kBlue);
    blue.Object().SetActive(false);
    EXPECT_EQ(PixelAt(70, 80), kRed);
    red.SetGrey(true);
    // Red weighs 0.299 in the grey, and 0.299 * 255 is about 76, which is 0x4C.
    EXPECT_EQ(PixelAt(70, 80), 0xFF4C4C4C);
    red.Object().DestroyNow();
    EXPECT_EQ(PixelAt(70, 80), kBlack);
}

TEST_F(RenderTest, TranslucentPiecesKeepTheirColourAndAbutWithoutASeam) {
    const SpriteRef glass = Picture(R"(<rect width="100" height="100" fill="white" opacity="0.5"/>)");
    // Each piece is 8.7 pixels high and starts where the last one ends, so the joints fall between
    // whole pixels. Half white over black is 128; a row painted by two pieces would read about
    // 191, and one left out by both would read 0. The stack covers rows 17 to 50 from the top, and
    // the loop below stays inside it.
    for (int i = 0; i < 4; ++i) Show(glass, {0, 0.33f + 0.87f * static_cast<float>(i)}).Object().SetLocalScale(0.87f);
    const Bitmap shot = Renderer::Screenshot();
    for (int y = 18; y < 50; ++y) EXPECT_NEAR(shot.At(50, y) & 0xFF, 128, 2) << y;
}

TEST_F(RenderTest, TurnsAnticlockwiseAndMirrors) {
    // The red quarter is at the top right, since y runs down in SVG. At scale 8 the picture spans
    // pixels 10 to 90, so the quarter's centre is at (70, 70); a quarter turn anticlockwise takes
    // it to (30, 70).
    SceneObject& object = Show(Picture(R"(<rect x="50" width="50" height="50" fill="red"/>)")).Object();
    object.SetLocalScale(8);
    // Looks at alpha and red alone and lets red fall a little short of 255, as filtering may blur
    // a turned picture.
    const auto isRed = [](int x, int y) { return (PixelAt(x, y) & kRed) > 0xFFF00000; };
    EXPECT_TRUE(isRed(70, 70));
    object.SetLocalRotation(90);
    EXPECT_TRUE(isRed(30, 70));
    object.SetLocalRotation(0);
    // A negative y scale turns the picture upside down, which takes the quarter from the top right
    // to the bottom right.
    object.SetLocalScale({8, -8});
    EXPECT_TRUE(isRed(70, 30));
}

TEST_F(RenderTest, ASlicedBorderKeepsItsWidthAndClipsNest) {
    // The red margins match data-slice, which lists left, top, right and bottom: 10, 20, 10 and
    // 10. A slice that takes the sides in another order would put the colours' edges below in the
    // wrong rows.
    const SpriteRef frame = Picture(R"(<rect width="100" height="100" fill="red"/>
                                       <rect x="10" y="20" width="80" height="70" fill="blue"/>)",
                                    R"(data-slice="10 20 10 10")");
    Paint([&](Painter& painter) {
        // Drawn at half its height, the frame keeps its borders and squeezes its middle: red up to
        // y = 10, blue from 10 to 30, and red for the top 20. Scaled as a whole, it would turn
        // blue at 5 already.
        painter.DrawSprite(*frame, {{0, 0}, {100, 50}}, {});
        painter.PushClip({{0, 60}, {50, 100}});
        // A pushed clip narrows the one before it. The two share x from 40 to 50 and y from 60 to
        // 100, so the white shows at x = 45 and not at x = 35.
        painter.PushClip({{40, 0}, {100, 100}});
        painter.FillRect({{0, 0}, {100, 100}}, {}, Color::White());
        // This clip has nothing in common with the other two, so the sprite drawn under it must
        // leave no pixel, even at (95, 70).
        painter.PushClip({{90, 0}, {100, 100}});
        painter.DrawSprite(*frame, {{0, 0}, {100, 100}}, {});
        for (int i = 0; i < 3; ++i) painter.PopClip();
    });
    EXPECT_EQ(PixelAt(50, 9), kRed);
    EXPECT_EQ(PixelAt(50, 11), kBlue);
    EXPECT_EQ(PixelAt(50, 28), kBlue);
    EXPECT_EQ(PixelAt(50, 30), kRed);
    EXPECT_EQ(PixelAt(45, 70), kWhite);
    EXPECT_EQ(PixelAt(35, 70), kBlack);
    EXPECT_EQ(PixelAt(95, 70), kBlack);
}

TEST_F(RenderTest, RasterisesOnlyWhenDrawnAndNotAnewWhileScaling) {
    const SpriteRef sprite = Square("red");
    SceneObject& object = Show(sprite).Object();
    // These frames advance the scene without drawing it, which must not cost a raster.
    test::RunFrames(5);
    EXPECT_EQ(sprite->RasterCount(), 0);

    // The device paints into this surface, so the surface is declared before the renderer and is
    // thereby destroyed after it. RGB888 takes 32 bits a pixel here, with the top byte unused. The
    // other tests set up their devices in the same way.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto play = [&](const Tween&) {
        // Sixty frames last about a second, twice as long as the tweens, so the size comes to rest
        // and the picture can be sharpened within the loop.
        for (int frame = 0; frame < 60; ++frame) {
            test::RunFrames();
            renderer.DrawFrame();
        }
    };
    // From 0 to 1 with OutBack the size changes in nearly every frame and even passes 1 before it
    // settles. One raster must serve all of these sizes.
    object.SetLocalScale(0);
    play(Tween::Scale(object, 1, 500ms).Ease(Ease::OutBack));
    EXPECT_EQ(sprite->RasterCount(), 1);
    play(Tween::Scale(object, 0.5f, 500ms));
    EXPECT_EQ(sprite->RasterCount(), 2) << "sharp again at its new size";
    EXPECT_EQ(PixelAt(50, 50), kRed) << "a raster serves another device too";
}

TEST_F(RenderTest, ATintShowsAtOnceWhetherItHoldsOrChanges) {
    const SpriteRef sprite = Square("white");
    SpriteRenderer& square = Show(sprite);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto shown = [&](Color tint) {
        square.SetTint(tint);
        renderer.DrawFrame();
        return static_cast<const uint32_t*>(surface->pixels)[kSide / 2 * kSide + kSide / 2] & 0xFFFFFF;
    };
    // A tint that holds is baked into a raster of its own; one that changes is applied as it is copied.
    for (int frame = 0; frame < 8; ++frame) EXPECT_EQ(shown(Color::Rgb(0x804020)), 0x804020u) << frame;
    EXPECT_EQ(shown(Color::Rgb(0x2040FF)), 0x2040FFu);
    // White over black shows the alpha itself: step 5 gives 0.5 * 255 = 127.5. The alpha differs
    // in each frame, so a picture drawn with the last frame's tint would be off by about 25.
    for (int step = 10; step >= 0; --step) {
        const float alpha = static_cast<float>(step) / 10;
        EXPECT_NEAR(static_cast<float>(shown(Color::White().WithAlpha(alpha)) & 0xFF), alpha * 255, 1.5f) << alpha;
    }
    for (int frame = 0; frame < 8; ++frame) EXPECT_EQ(shown(Color::Rgb(0x804020)), 0x804020u) << frame;
    EXPECT_EQ(sprite->RasterCount(), 1) << "a tint is baked into the raster, not drawn anew";
}

TEST_F(RenderTest, AGrowingPictureWithATintThatHoldsIsCopiedFromATintedRaster) {
    const SpriteRef sprite = Square("white");
    SpriteRenderer& square = Show(sprite);
    square.SetTint(Color::Rgb(0x804020));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    square.Object().SetLocalScale(2);
    // The growth lasts a second and the loop covers about a third of it, so the last recorded
    // frame still has a size that no raster was made for.
    const Tween growth = Tween::Scale(square.Object(), 8, 1s);
    std::vector<PaintedCopy> copies;
    for (int frame = 0; frame < 20; ++frame) {
        test::RunFrames();
        copies = renderer.DrawRecordedFrame();
    }
    // A recorded frame lists the copies of pictures and leaves out the clearing, which
    // LastFrame().copies counts as well.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0].bitmap->width, copies[0].target.z) << "still growing, so stretched";
    EXPECT_EQ(copies[0].bitmap->At(copies[0].bitmap->width / 2, copies[0].bitmap->height / 2), 0xFF804020u)
        << "the tint is in the raster's pixels";
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[kSide / 2 * kSide + kSide / 2] & 0xFFFFFF, 0x804020u);
}

TEST_F(RenderTest, ALargeFaintPictureIsRasterisedOnAWorkerThreadAndASolidOneAtOnce) {
    const SpriteRef red = Square("red");
    // Three times the screen: more than a frame rasterises on the spot.
    SpriteRenderer& faint = Show(red);
    faint.Object().SetLocalScale(30);
    faint.SetAlpha(0.25f);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto shown = [&] {
        renderer.DrawFrame();
        return static_cast<const uint32_t*>(surface->pixels)[kSide / 2 * kSide + kSide / 2] | kBlack;
    };
    // The worker's bitmap is taken up by a later frame, not by the one that asked for it. Until
    // then the picture is left out rather than waited for, so the screen stays black.
    EXPECT_EQ(shown(), kBlack) << "not ready in the frame that first shows it";
    Workers::WaitIdle();
    EXPECT_NEAR(static_cast<float>(shown() >> 16 & 0xFF), 0xFF * 0.25f, 1.5f);
    EXPECT_EQ(red->RasterCount(), 1);

    SpriteRenderer& solid = Show(Square("blue"));
    solid.Object().SetLocalScale(30);
    EXPECT_EQ(shown(), kBlue) << "a solid picture is never missing";
    solid.SetAlpha(0.25f);
    // The blue square is younger and lies over the faint red one. Red adds nothing to the blue
    // channel, so that channel shows the alpha alone: 0.25 * 255 is about 64.
    EXPECT_NEAR(static_cast<float>(PixelAt(50, 50) & 0xFF), 0xFF * 0.25f, 1.5f) << "nor in a screenshot";
}

TEST_F(RenderTest, ALargePictureThatTurnsSteadilyIsTurnedAheadOnAWorkerThreadAndCopiedUpright) {
    // Red on the left, blue on the right, three times the screen: the frames show its middle.
    SpriteRenderer& shown = Show(
        Picture(R"(<rect width="50" height="100" fill="red"/><rect x="50" width="50" height="100" fill="blue"/>)"));
    SceneObject& object = shown.Object();
    object.SetLocalScale(30);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto turnedCopies = [&] {
        test::RunFrames();
        // Turns the picture a little further, as a steady spin does, and counts the copies from
        // bitmaps wider than 300 pixels. The upright raster is exactly 300 wide, while one turned
        // by 80 degrees needs 300 * (cos 80 + sin 80), about 348, so the width tells the two
        // apart.
        object.SetLocalRotation(object.LocalRotation() + 0.2f);
        const auto copies = renderer.DrawRecordedFrame();
        return std::ranges::count_if(copies, [](const PaintedCopy& copy) { return copy.bitmap->width > 300; });
    };
    // So slight a turn is copied upright until a turned bitmap is ready: the edge between the colours stays straight.
    object.SetLocalRotation(0.3f);
    renderer.DrawFrame();
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    for (int column = 45; column < 55; ++column) {
        // Compares the top row with the bottom row around the edge between the colours. Turned by
        // 0.3 degrees, the edge would shift by 100 * tan 0.3, about half a pixel, from one to the
        // other and blend differently.
        EXPECT_EQ(pixels[column], pixels[(kSide - 1) * kSide + column]) << column;
    }
    Workers::WaitIdle();

    object.SetLocalRotation(80);
    EXPECT_EQ(turnedCopies(), 0) << "turned by the device while the turn is new";
    for (int frame = 0; frame < 8; ++frame) (void)turnedCopies();
    EXPECT_EQ(turnedCopies(), 1);

    // A tint that holds is baked in as it is turned, so that the copy needn't tint the whole picture.
    shown.SetAlpha(0.5f);
    std::vector<PaintedCopy> copies;
    for (int frame = 0; frame < 4; ++frame) {
        test::RunFrames();
        object.SetLocalRotation(object.LocalRotation() + 0.2f);
        copies = renderer.DrawRecordedFrame();
    }
    ASSERT_EQ(copies.size(), 1u);
    const Bitmap& baked = *copies[0].bitmap;
    EXPECT_GT(baked.width, 300);
    EXPECT_NEAR(static_cast<float>(baked.At(baked.width / 2, baked.height / 2) >> 24), 0x80, 1.5f);
    // Fading out after that, the baked bitmap fades further, rather than the device turning the picture anew.
    const uint32_t bakedAlpha = baked.At(baked.width / 2, baked.height / 2) >> 24;
    shown.SetAlpha(0.25f);
    test::RunFrames();
    object.SetLocalRotation(object.LocalRotation() + 0.2f);
    copies = renderer.DrawRecordedFrame();
    ASSERT_EQ(copies.size(), 1u);
    // The bitmap still has the alpha of 0.5 baked in; the device halves it as it copies, which
    // gives the 0.25 checked on the screen next. The screen's tolerance is wider because two
    // roundings add up.
    EXPECT_EQ(copies[0].bitmap->At(copies[0].bitmap->width / 2, copies[0].bitmap->height / 2) >> 24, bakedAlpha);
    // After a turn of more than 80 degrees anticlockwise the picture's left half lies at the
    // bottom. Row 90 counts from the top, so it is in the red.
    EXPECT_NEAR(static_cast<float>(static_cast<const uint32_t*>(surface->pixels)[90 * kSide + 50] >> 16 & 0xFF),
                0xFF * 0.25f, 2.5f);
    shown.SetAlpha(1);
    for (int frame = 0; frame < 4; ++frame) (void)turnedCopies();

    // The screenshot is turned by the device, at exactly the angle of the frame.
    const Bitmap shot = Renderer::Screenshot();
    const auto* frame = static_cast<const uint32_t*>(surface->pixels);
    // Counts colour channels, not pixels, that differ by more than 24 of 255. The edge between the
    // colours crosses the screen's 100 columns, so a limit of 100 out of 30,000 leaves room for
    // its blending and for little else.
    int unlike = 0;
    for (int i = 0; i < kSide * kSide; ++i) {
        const uint32_t a = frame[i] | kBlack;
        const uint32_t b = shot.pixels[i];
        for (int shift : {0, 8, 16}) {
            unlike += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 24;
        }
    }
    EXPECT_LE(unlike, kSide) << "only along the edge between the colours";
    EXPECT_EQ(shot.At(50, 10), kBlue) << "turned anticlockwise";
    EXPECT_EQ(frame[90 * kSide + 50] | kBlack, kRed);
    EXPECT_EQ(frame[10 * kSide + 50] | kBlack, kBlue);
}

// A device that keeps a copy of each picture, as a graphics card does, draws a large raster from that copy alone: its
// pixels in memory are a second copy that only a tint, a turn or another device reads, and those make them again.
TEST_F(RenderTest, ALargeRasterLetsItsPixelsGoWhereTheDeviceKeepsACopyAndIsMadeAgainForATintATurnOrAnotherDevice) {
    SpriteRenderer& shown = Show(
        Picture(R"(<rect width="50" height="100" fill="red"/><rect x="50" width="50" height="100" fill="blue"/>)"));
    SceneObject& object = shown.Object();
    object.SetLocalScale(30);
    // The bytes of one upright raster: scale 30 makes 300 pixels a side, at four bytes each, or
    // 360,000.
    constexpr int64_t kRaster = 300 * 300 * 4;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    // Ten pixels to either side of the edge between the colours, which lies in column 50 while the
    // picture is upright.
    const auto left = [&] { return pixels[kSide / 2 * kSide + 40] | kBlack; };
    const auto right = [&] { return pixels[kSide / 2 * kSide + 60] | kBlack; };
    const auto drawFor = [](Renderer& renderer, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            test::RunFrames();
            renderer.DrawFrame();
        }
    };
    // What tests before this one in its process left goes first.
    test::RunFrames();
    RasterCache::DropAll();
    // Held bytes are compared with this count, so that textures outside the cache don't weigh in.
    const int64_t before = Texture::HeldBytes().inMemory;
    {
        // A device that paints from memory needs them at every frame.
        Renderer fromMemory(SDL_CreateSoftwareRenderer(surface.get()), surface.get());
        // 180 frames are about three seconds, the same time after which the other device below has
        // let the pixels go. The surface given as second argument is what makes this renderer
        // paint from memory.
        drawFor(fromMemory, 180);
        EXPECT_GE(Texture::HeldBytes().inMemory - before, kRaster);
    }
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    drawFor(renderer, 180);
    EXPECT_LT(Texture::HeldBytes().inMemory - before, kRaster) << "let go, past the first seconds";
    EXPECT_EQ(left(), kRed);
    EXPECT_EQ(right(), kBlue);

    // The device tints each copy until a worker has made the pixels again, and the tinted raster from them.
    shown.SetTint(Color::Rgb(0x808080));
    // Halved red and halved blue are asserted in each frame, so the picture may neither vanish nor
    // show untinted while its pixels are being made again.
    for (int frame = 0; frame < 12; ++frame) {
        drawFor(renderer, 1);
        ASSERT_EQ(left(), 0xFF800000u) << frame;
        ASSERT_EQ(right(), 0xFF000080u) << frame;
    }
    std::vector<PaintedCopy> copies = renderer.DrawRecordedFrame();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].bitmap->At(copies[0].bitmap->width / 4, copies[0].bitmap->height / 2), 0xFF800000u)
        << "copied from a raster with the tint in its pixels";

    // The device turns each copy until a worker has turned the pixels made again.
    shown.SetTint(Color::White());
    drawFor(renderer, 180);
    ASSERT_LT(Texture::HeldBytes().inMemory - before, kRaster) << "both rasters' pixels let go";
    object.SetLocalRotation(80);
    for (int frame = 0; frame < 12; ++frame) {
        test::RunFrames();
        object.SetLocalRotation(object.LocalRotation() + 0.2f);
        copies = renderer.DrawRecordedFrame();
        // The device's own turning and the copy from a turned bitmap must look alike here: the
        // left half at the bottom, the right half at the top, with no frame missing in the change
        // from one to the other.
        ASSERT_EQ(pixels[90 * kSide + 50] | kBlack, kRed) << frame;
        ASSERT_EQ(pixels[10 * kSide + 50] | kBlack, kBlue) << frame;
    }
    EXPECT_EQ(std::ranges::count_if(copies, [](const PaintedCopy& copy) { return copy.bitmap->width > 300; }), 1)
        << "copied from a bitmap turned ahead";

    // Another device waits for them as for pixels on their way.
    object.SetLocalRotation(0);
    drawFor(renderer, 180);
    ASSERT_LT(Texture::HeldBytes().inMemory - before, kRaster);
    EXPECT_EQ(PixelAt(40, 50), kRed);
    EXPECT_EQ(PixelAt(60, 50), kBlue);
    // After the screenshot's device has used the raster, the first device must still draw it from
    // its own copy.
    drawFor(renderer, 1);
    EXPECT_EQ(left(), kRed);
    EXPECT_EQ(right(), kBlue);
}

// As when a dialog with a spinning glow opens over another that shows the same glow at another size.
TEST_F(RenderTest, APictureThatTurnsAtTwoSizesAtOnceIsTurnedAheadForEach) {
    const SpriteRef glow = Picture(R"(<rect width="50" height="100" fill="red"/><rect x="50" width="50"
                                          height="100" fill="blue"/>)");
    SceneObject& large = Show(glow).Object();
    large.SetLocalScale(60);
    SceneObject& small = Show(glow).Object();
    small.SetLocalScale(40);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    std::vector<PaintedCopy> copies;
    for (int frame = 0; frame < 12; ++frame) {
        test::RunFrames();
        // The two turn in opposite directions, so that neither can use the other's bitmap. In the
        // last frame, number 11, they stand at 30 + 2.2 = 32.2 and 60 - 2.2 = 57.8 degrees. A
        // turned square is side * (cos + sin) wide, about 827 and 552 pixels, as checked below in
        // the order of drawing.
        large.SetLocalRotation(30 + 0.2f * static_cast<float>(frame));
        small.SetLocalRotation(60 - 0.2f * static_cast<float>(frame));
        copies = renderer.DrawRecordedFrame();
    }
    // Each is copied upright from a bitmap turned for it, which is wider than its upright raster of 600 or 400 pixels.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NEAR(copies[0].bitmap->width, 600 * (std::cos(glm::radians(32.2f)) + std::sin(glm::radians(32.2f))), 4);
    EXPECT_NEAR(copies[1].bitmap->width, 400 * (std::cos(glm::radians(57.8f)) + std::sin(glm::radians(57.8f))), 4);
}

// As when a dialog with a spinning glow closes: the picture is no longer drawn at all.
TEST_F(RenderTest, ASpinningPictureThatIsNoLongerDrawnGivesBackItsTurnedBitmaps) {
    const SpriteRef sprite = Square("red");
    SceneObject& glow = Show(sprite).Object();
    glow.SetLocalScale(30);
    glow.SetLocalRotation(30);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const int64_t before = RasterCache::HeldBytes();
    const auto frame = [&] {
        test::RunFrames();
        glow.SetLocalRotation(glow.LocalRotation() + 0.2f);
        renderer.DrawFrame();
        Workers::WaitIdle();
    };
    frame();
    // Taken after the first frame, when the upright raster alone is held, and less what was there
    // before this test.
    const int64_t upright = RasterCache::HeldBytes() - before;
    for (int spun = 0; spun < 12; ++spun) frame();
    // At 30 degrees the turned bitmap is about 410 pixels a side, 1.87 times the area of the
    // upright one, so the two together make nearly three times its bytes.
    ASSERT_GT(RasterCache::HeldBytes() - before, 2 * upright) << "a turned bitmap, larger than the upright raster";

    glow.SetActive(false);
    frame();
    frame();
    EXPECT_EQ(RasterCache::HeldBytes() - before, upright) << "the turned bitmaps go at once";
    for (int64_t unseen = 0; unseen <= RasterCache::kFramesUnseen; ++unseen) frame();
    EXPECT_EQ(RasterCache::HeldBytes(), 0) << "and the upright raster once no frame has drawn it for a while";
}

TEST_F(RenderTest, APictureAllButInvisibleIsMadeAndTurnedMeanwhileSoThatTheFrameThatShowsItOnlyCopies) {
    const SpriteRef sprite = Square("red");
    SpriteRenderer& halo = Show(sprite);
    halo.Object().SetLocalScale(30);
    halo.Object().SetLocalRotation(80);
    // The lowest alpha above nothing in eight bits. It marks a picture about to fade in: the frame
    // leaves it out, yet already asks the workers for its raster and its turned bitmap.
    halo.SetAlpha(1.0f / 255);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    EXPECT_TRUE(renderer.DrawRecordedFrame().empty()) << "nothing is drawn that could show";
    Workers::WaitIdle();

    halo.SetAlpha(1);
    // A slight step from the 80 degrees of the frame before, so the bitmap turned ahead still
    // serves. A larger jump would have to be turned by the device.
    halo.Object().SetLocalRotation(80.2f);
    const auto copies = renderer.DrawRecordedFrame();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_GT(copies[0].bitmap->width, 300) << "turned ahead and copied upright, not turned by the device";
    EXPECT_EQ(sprite->RasterCount(), 1) << "made by the worker, not on the spot";
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[kSide / 2 * kSide + kSide / 2] | kBlack, kRed);
}

TEST_F(RenderTest, AllRastersTogetherStayWithinOneBudgetAndWhatNoFrameDrawsIsGivenBack) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const int64_t budget = RasterCache::Budget(kSide * kSide);
    // Panels that come and go, each with a picture of its own of 4 MB, and together far more than the budget.
    constexpr int kPanels = 12;
    std::vector<SpriteRef> sprites;
    std::vector<SceneObject*> panels;
    for (int panel = 0; panel < kPanels; ++panel) {
        sprites.push_back(Square(fmt::format("#{:06X}", 0x101010 * (panel + 1))));
        panels.push_back(&Show(sprites.back()).Object());
        // Scale 100 makes a raster of 1000 by 1000 pixels, or 4,000,000 bytes, so the twelve
        // together would take 48 MB.
        panels.back()->SetLocalScale(100);
        panels.back()->SetActive(false);
    }
    const auto frame = [&] {
        test::RunFrames();
        renderer.DrawFrame();
        Workers::WaitIdle();
    };
    for (int round = 0; round < 2; ++round) {
        for (SceneObject* panel : panels) {
            panel->SetActive(true);
            for (int shown = 0; shown < 10; ++shown) {
                frame();
                // Checked after each frame and not just at the end of a round, since the budget
                // could be passed for a moment while one panel's raster comes and another's goes.
                ASSERT_LE(RasterCache::HeldBytes(), budget) << "round " << round;
            }
            panel->SetActive(false);
        }
    }
    // One raster in each round: eleven other panels were shown between the two, so the first
    // raster had to make room. A count of 1 would mean that it was kept all along.
    EXPECT_EQ(sprites.back()->RasterCount(), 2) << "the last panel's picture was given back, and made again";
    EXPECT_EQ(PixelAt(50, 50), kBlack);

    // One panel stays under a cover, and its picture with it; the others' are given back.
    SceneObject& covered = *panels.front();
    covered.SetActive(true);
    // The panel is drawn once before the cover comes, so that its raster exists and the cover's
    // part is to keep it, not to make it.
    frame();
    SceneObject& cover = SceneObject::Create("Cover");
    cover.Add<Cover>();
    for (int64_t unseen = 0; unseen <= RasterCache::kFramesUnseen; ++unseen) frame();
    // Exactly one panel's raster, so the other panels' are gone, although the covered one was just
    // as invisible for as many frames.
    EXPECT_EQ(RasterCache::HeldBytes(), 4'000'000);
    const int made = sprites.front()->RasterCount();
    cover.Destroy();
    frame();
    EXPECT_EQ(sprites.front()->RasterCount(), made) << "kept under the cover";
    covered.SetActive(false);
    for (int64_t unseen = 0; unseen <= RasterCache::kFramesUnseen; ++unseen) frame();
    EXPECT_EQ(RasterCache::HeldBytes(), 0);
}

// A closed panel's labels are small textures that lie inside the heap, whose freed pages the allocator keeps until it
// is asked; on a graphics device that keeps a copy of each, as many again.
TEST_F(RenderTest, FreedTexturesHandTheirPagesBackToTheSystemAFrameLater) {
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory aside on purpose";
#endif
    const auto resident = [] {
        int64_t pages = 0;
        // The file lists the total size first and the resident size second, both in pages. Reading
        // twice into the same variable keeps the second number.
        std::ifstream("/proc/self/statm") >> pages >> pages;
        return pages * sysconf(_SC_PAGESIZE);
    };
    MemoryStats::KeepLargeBlocksApart();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    // 64 labels of 256 by 256 pixels at four bytes take 16 MiB. The test asks for three quarters
    // of it back, 12 MiB, as the allocator may keep some pages that other blocks share.
    constexpr int kLabels = 64;
    constexpr int kSideOfLabel = 256;
    std::vector<std::unique_ptr<Texture>> labels;
    for (int label = 0; label < kLabels; ++label) {
        labels.push_back(std::make_unique<Texture>(
            Bitmap{kSideOfLabel, kSideOfLabel, PixelRows(kSideOfLabel * kSideOfLabel, 0xFF808080)}));
    }
    // Made after them, so that they leave a hole inside the heap rather than at its end.
    const auto after = std::make_unique<std::array<char, 64>>();
    renderer.DrawFrame();
    const int64_t held = resident();
    labels.clear();
    // The first frame after the release may still hold the pages; they are due in the second.
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_LT(resident(), held - kLabels * kSideOfLabel * kSideOfLabel * 4 * 3 / 4);
}

// A closed panel leaves more than its textures: its objects, layouts and text are small blocks freed into the heap too,
// and the allocator keeps their pages until it is asked, a panel's worth of megabytes at every sample after it.
TEST_F(RenderTest, FreedBlocksOfAnyKindHandTheirPagesBackWithinASecondOrTwo) {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizers' allocators keep freed memory aside on purpose";
#endif
    MemoryStats::KeepLargeBlocksApart();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto drawFor = [&](Seconds time) {
        for (Seconds drawn{}; drawn < time; drawn += test::kFrame) {
            test::Time().Advance(test::kFrame);
            renderer.DrawFrame();
        }
    };
    // Lets what the start left behind be handed back first, so that the fall measured below comes
    // from the panel's blocks.
    drawFor(2s);
    constexpr int kBlocks = 8192;
    constexpr size_t kBlock = 1000;
    std::vector<std::unique_ptr<std::array<char, kBlock>>> panel;
    for (int block = 0; block < kBlocks; ++block) {
        panel.push_back(std::make_unique<std::array<char, kBlock>>());
        // Written to, so that the pages are really in memory and count before they are freed.
        // Together the blocks take 8,192,000 bytes, of which at least 6,144,000 must come back.
        panel.back()->fill(1);
    }
    // Made after them, so that they leave a hole inside the heap rather than at its end.
    const auto after = std::make_unique<std::array<char, 64>>();
    drawFor(test::kFrame);
    const int64_t held = MemoryStats::Now().anonymous;
    panel.clear();
    drawFor(2s);
    EXPECT_LT(MemoryStats::Now().anonymous, held - static_cast<int64_t>(kBlocks * kBlock * 3 / 4));
}

// A busy machine draws far fewer frames in ten seconds than sixty a second, and an idle one may draw more.
TEST_F(RenderTest, WhatNoFrameDrawsIsGivenBackAfterTenSecondsOfRealTimeHoweverManyFramesThatIs) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SceneObject& panel = Show(Square("red")).Object();
    panel.SetLocalScale(10);
    test::RunFrames();
    const auto drawFor = [&](Seconds time, Seconds frame) {
        // The bound is half a frame short of the time, because sums of fractions may end just
        // below it and would add a frame. With frames of 0.5 s, two seconds give the starts 0,
        // 0.5, 1 and 1.5: four frames.
        for (Seconds drawn{}; drawn < time - frame / 2; drawn += frame) {
            test::Time().Advance(frame);
            renderer.DrawFrame();
            Workers::WaitIdle();
        }
    };
    // The same span takes thousands of frames at 1 ms and fewer than twenty at 0.5 s. A limit that
    // counted frames would fail at one end or the other.
    for (const Seconds frame : {Seconds(0.001), Seconds(test::kFrame), Seconds(0.5)}) {
        panel.SetActive(true);
        // A time of one frame draws exactly one frame, enough to make the raster.
        drawFor(frame, frame);
        ASSERT_GT(RasterCache::HeldBytes(), 0) << frame.count();
        panel.SetActive(false);
        drawFor(RasterCache::kUnseenFor - 1s, frame);
        EXPECT_GT(RasterCache::HeldBytes(), 0) << "kept for ten seconds, frames of " << frame.count() << " s";
        drawFor(2s, frame);
        EXPECT_EQ(RasterCache::HeldBytes(), 0) << "and then given back, frames of " << frame.count() << " s";
    }
}

/// Stands for a text worker's fonts, which its thread holds until it ends.
struct TextWorkerFonts {
    // Atomic, since text workers change it while the main thread reads it.
    static inline std::atomic<int> held = 0;
    TextWorkerFonts() { ++held; }
    ~TextWorkerFonts() { --held; }
};

// Each text worker holds fonts of its own, some megabytes: a board that rests after a panel has closed holds none.
TEST_F(RenderTest, TextWorkersEndAndGiveBackTheirFontsSecondsAfterTheLastTextCameToThem) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto drawFor = [&](Seconds time) {
        for (Seconds drawn{}; drawn < time; drawn += Seconds(test::kFrame)) {
            test::Time().Advance(Seconds(test::kFrame));
            renderer.DrawFrame();
            Workers::WaitIdle();
        }
    };
    // The object is made when a worker first runs this line and is destroyed when that thread
    // ends, not when the function returns. The count therefore falls to 0 only once the thread
    // itself has gone, which is what the test looks for.
    Workers::RunText([] { thread_local TextWorkerFonts fonts; });
    Workers::WaitIdle();
    ASSERT_EQ(TextWorkerFonts::held, 1);
    drawFor(1s);
    EXPECT_EQ(TextWorkerFonts::held, 1) << "kept through the frames of one change of screen";
    drawFor(2s);
    EXPECT_EQ(TextWorkerFonts::held, 0) << "given back while the screen rests";
}

TEST_F(RenderTest, WhatComesUnderACoverIsMadeMeanwhileSoThatTheFrameThatLiftsItOnlyCopies) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SceneObject& cover = SceneObject::Create("Cover");
    cover.Add<Cover>();
    const SpriteRef sprite = Square("red");
    SpriteRenderer& screen = Show(sprite);
    // Younger than the cover, but in a lower layer, so it lies beneath it. The first frame asks
    // for its raster, and the wait lets a worker finish it.
    screen.Object().SetLocalScale(10);
    screen.Object().SetLocalRotation(30);
    renderer.DrawFrame();
    Workers::WaitIdle();
    renderer.DrawFrame();
    EXPECT_EQ(sprite->RasterCount(), 1) << "made under the cover";
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[kSide / 2 * kSide + kSide / 2] | kBlack, 0xFF00FF00)
        << "and not shown through it";

    cover.Destroy();
    test::RunFrames();
    // Rasters are upright whatever the angle, so the one made at 30 degrees serves now as well,
    // and a new angle is no reason to make another.
    screen.Object().SetLocalRotation(0);
    const auto copies = renderer.DrawRecordedFrame();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(sprite->RasterCount(), 1) << "the frame that shows it makes none";
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[kSide / 2 * kSide + kSide / 2] | kBlack, kRed);
}

TEST_F(RenderTest, WhereLittleChangesUnderADimmingOnlyThatIsRepaintedAndTheScreenShowsTheSame) {
    SpriteRenderer& ground = Show(Square("red"));
    ground.Object().SetLocalScale(12);
    SceneObject& floating = Show(Square("blue")).Object();
    SpriteRenderer& dimming = Show(Square("white"));
    dimming.Object().SetLocalScale(12);
    dimming.SetTint(Color::Rgb(0x204080, 0.5f));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    // Painted by the device, as one that paints through the graphics card does.
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto shown = [&] {
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        std::vector<uint32_t> colours(pixels, pixels + kSide * kSide);
        for (uint32_t& colour : colours) colour &= 0xFFFFFF;
        return colours;
    };
    // A recorded frame is painted in full, so it serves as the reference for the frame that
    // repaints in part. The scene must not move between the two.
    const auto inFull = [&] {
        (void)renderer.DrawRecordedFrame();
        return shown();
    };
    // A picture that floats under the dimming, a pixel a frame, now and then resting.
    for (int frame = 0; frame < 40; ++frame) {
        // A step of 0.1 units is one pixel to the right, and in odd frames one up too. In frames
        // 3, 10, 17 and so on nothing moves, so that resting and starting again are tried as well.
        if (frame % 7 != 3) floating.SetLocalPosition(floating.LocalPosition() + Vec2(0.1f, frame % 2 ? 0.1f : 0));
        test::RunFrames();
        renderer.DrawFrame();
        const std::vector<uint32_t> frameShown = shown();
        // Read before inFull draws, which would replace the numbers of LastFrame with its own.
        const int64_t blended = renderer.LastFrame().blendedPixels;
        ASSERT_EQ(frameShown, inFull()) << "frame " << frame;
        // Painting in full, the dimming alone blends all 10,000 pixels of the screen. The blue
        // square covers about 100, so a repaint of its old and new places stays far below the
        // 5,000 allowed.
        if (frame >= 10) EXPECT_LT(blended, kSide * kSide / 2) << "frame " << frame << " repaints only what moved";
    }
    dimming.SetTint(Color::Rgb(0x804020, 0.5f));
    test::RunFrames();
    renderer.DrawFrame();
    EXPECT_EQ(shown(), inFull()) << "a change of the whole screen is drawn anew";
}

TEST_F(RenderTest, WhatHoldsStillIsComposedOnceAndTheScreenShowsTheSame) {
    SpriteRenderer& ground = Show(Square("red"));
    ground.Object().SetLocalScale(12);
    SpriteRenderer& dimming = Show(Square("white"));
    dimming.Object().SetLocalScale(12);
    SceneObject& moving = Show(Square("blue")).Object();
    // Painted by the device, and in the screen's own pixels, where its copies of the pictures are put off and what
    // holds still is held in memory; the rows of a window's screen may lie further apart than its width.
    const struct {
        bool inMemory;
        int rowPixels;
    } screens[] = {{false, kSide}, {true, kSide}, {true, kSide + 3}};
    for (const auto& [inMemory, rowPixels] : screens) {
        SCOPED_TRACE(inMemory ? fmt::format("in the screen's pixels, rows {} apart", rowPixels) : "by the device");
        // Holds the pixels that the surface only points to, so it is declared first and outlives
        // it. The surface takes the length of its rows in bytes, hence rowPixels * 4, while the
        // lookups below count in pixels.
        std::vector<uint32_t> rows(static_cast<size_t>(rowPixels) * kSide);
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), kSide, kSide, 32, rowPixels * 4, SDL_PIXELFORMAT_RGB888),
            SDL_FreeSurface);
        // Sets the scene back to the same start for each kind of screen, as the round before left
        // another tint and another place.
        dimming.SetTint(Color::Rgb(0x204080, 0.5f));
        moving.SetLocalPosition({0, 0});
        Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()), inMemory ? surface.get() : nullptr);
        const auto shown = [&] {
            std::vector<uint32_t> colours;
            for (int y = 0; y < kSide; ++y) {
                // The byte beyond the colours is nothing.
                for (int x = 0; x < kSide; ++x) colours.push_back(rows[y * rowPixels + x] & 0xFFFFFF);
            }
            return colours;
        };
        const auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                moving.SetLocalPosition(moving.LocalPosition() + Vec2(0.1f, 0));
                test::RunFrames();
                renderer.DrawFrame();
            }
            return shown();
        };
        // The same frame again, drawn in full.
        const auto inFull = [&] {
            (void)renderer.DrawRecordedFrame();
            return shown();
        };

        // The comma runs two frames first and then reads the copies of the second. Nothing is
        // composed yet, so this is the number for a frame drawn in full.
        const int64_t allCopies = (frames(2), renderer.LastFrame().copies);
        (void)frames(9);
        EXPECT_EQ(renderer.LastFrame().copies, 2) << "composed from the eleventh frame";
        EXPECT_EQ(frames(8), inFull());
        // A recorded frame takes no use of what is held and makes all its copies again; the next
        // ordinary frame is back at two.
        EXPECT_EQ(renderer.LastFrame().copies, allCopies);
        (void)frames(1);
        EXPECT_EQ(renderer.LastFrame().copies, 2)
            << "the ground and the dimming are one copy, and the square moves on it";

        dimming.SetTint(Color::Rgb(0x804020, 0.5f));
        EXPECT_EQ(frames(1), inFull()) << "what changed is drawn anew";
        EXPECT_EQ(frames(16), inFull());
        (void)frames(1);
        EXPECT_EQ(renderer.LastFrame().copies, 2);
    }
}

TEST_F(RenderTest, AScreenThatHoldsStillIsComposedHoweverLittleItBlends) {
    // A few glassy pictures that blend far less than a screen, as the tubes of a small board at rest.
    for (const Vec2 at : {Vec2{-3, 2}, Vec2{0, -2}, Vec2{3, 2}}) {
        Show(Picture(R"(<circle cx="50" cy="50" r="40" fill="blue" fill-opacity="0.6"/>)"), at);
    }
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    const auto shown = [&] {
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        std::vector<uint32_t> colours(pixels, pixels + kSide * kSide);
        for (uint32_t& colour : colours) colour &= 0xFFFFFF;
        return colours;
    };
    for (SDL_Surface* screen : {static_cast<SDL_Surface*>(nullptr), surface.get()}) {
        SCOPED_TRACE(screen ? "in the screen's pixels" : "by the device");
        Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()), screen);
        (void)renderer.DrawRecordedFrame();
        const std::vector<uint32_t> inFull = shown();
        // Each picture is 10 by 10 pixels, so the three blend at most some hundreds of the 10,000.
        // This makes sure that the scene stays in the range the test is about.
        ASSERT_LT(renderer.LastFrame().blendedPixels, kSide * kSide / 2);
        for (int frame = 0; frame < 8; ++frame) {
            test::RunFrames();
            renderer.DrawFrame();
        }
        EXPECT_EQ(renderer.LastFrame().copies, 1) << "the held screen alone";
        // What is held has its blending done already and is copied as an opaque whole.
        EXPECT_EQ(renderer.LastFrame().blendedPixels, 0);
        EXPECT_EQ(shown(), inFull);
    }
}

TEST_F(RenderTest, WhatTheWorkersMakeForAFrameShowsInIt) {
    Show(Picture(R"(<circle cx="50" cy="50" r="40" fill="blue"/>)")).Object().SetLocalScale(6);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto shown = [&] {
        renderer.DrawFrame();
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        return std::vector<uint32_t>(pixels, pixels + kSide * kSide);
    };
    const std::vector<uint32_t> first = shown();
    EXPECT_EQ(first[kSide / 2 * kSide + kSide / 2] & 0xFFFFFF, kBlue & 0xFFFFFF) << "the first frame that shows it";
    (void)shown();
    // The first frame, which may put the picture together with the workers' help, must match the
    // later ones in all 10,000 pixels, not just in the middle.
    EXPECT_EQ(shown(), first);
}

TEST_F(RenderTest, WhileAWorkerMakesOnePictureOfAFrameTheFrameMakesThoseThatNoWorkerHasBegun) {
    // The one worker begins the first and holds it until the others are made, or a while has passed.
    constexpr auto kOneWorker = BitmapJob::Workers::Text;
    constexpr int kOthers = 3;
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> begun{false};
    std::atomic<bool> letGo{false};
    std::atomic<int> othersMadeEarly{0};
    const auto held = BitmapJob::Start(
        [&] {
            begun = true;
            begun.notify_all();
            // Waits at most 500 * 10 ms, five seconds. A frame that waited for this picture before
            // it made the others would then fail the count below instead of hanging for good.
            for (int wait = 0; wait < 500 && othersMadeEarly < kOthers; ++wait) std::this_thread::sleep_for(10ms);
            letGo = true;
            return Bitmap{1, 1, {kRed}};
        },
        BitmapJob::Late::Wait, kOneWorker);
    // The worker must hold the first job before the others are queued; otherwise it could take one
    // of them instead.
    begun.wait(false);
    std::vector<std::shared_ptr<Texture>> textures{std::make_shared<Texture>(glm::ivec2(1, 1), held)};
    for (int other = 0; other < kOthers; ++other) {
        textures.push_back(std::make_shared<Texture>(glm::ivec2(1, 1), BitmapJob::Start(
                                                                           [&] {
                                                                               // Counts a bitmap that the main thread makes while
                                                                               // the first is still held. One made after letGo
                                                                               // would not show that the frame went ahead without
                                                                               // waiting.
                                                                               if (std::this_thread::get_id() == main &&
                                                                                   !letGo) {
                                                                                   ++othersMadeEarly;
                                                                               }
                                                                               return Bitmap{1, 1, {kBlue}};
                                                                           },
                                                                           BitmapJob::Late::Wait, kOneWorker)));
    }
    Paint([&](Painter& painter) {
        for (size_t i = 0; i < textures.size(); ++i) {
            painter.DrawTexture(*textures[i], Rect::FromSize({10.0f * i, 0}, {10, 10}));
        }
    });
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer(SDL_CreateSoftwareRenderer(surface.get())).DrawFrame();
    EXPECT_EQ(othersMadeEarly, kOthers) << "made here while the worker held the first";
    // Texture 3 starts at x = 30 and is 10 pixels wide and high at the bottom of the screen, so
    // column 35 in row 95 is its middle.
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[(kSide - 5) * kSide + 35] & 0xFFFFFF, kBlue & 0xFFFFFF);
}

TEST_F(RenderTest, SlicedPicturesPaintedFromMemoryAreCopiedWholeAndLeaveThePixelsOfTheirPieces) {
    // Stretched gradients show any difference in the filtering, and fractional places in the snapping.
    const SpriteRef panel = Picture(R"svg(<defs><linearGradient id="g" x2="1" y2="1">
                                         <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"
                                         stop-opacity="0.3"/></linearGradient></defs>
                                       <rect width="100" height="100" rx="30" fill="url(#g)"/>)svg",
                                    R"(data-slice="30 30 30 30")");
    Show(Square("white")).Object().SetLocalScale(12);
    for (const Vec2 at : {Vec2{-2.53f, 1.21f}, Vec2{2.07f, 1.21f}, Vec2{-0.31f, -2.66f}}) {
        // Captures by value, since the function runs at each drawing, long after the loop's place
        // has gone.
        Paint([=](Painter& painter) {
            // The transform puts the origin at the middle of the screen with 10 pixels a unit, as
            // the camera does. The first panel is thus centred at (24.7, 62.1) and is 37 by 29
            // pixels, and its borders are 30 * 0.02 = 0.6 units, or 6 pixels.
            painter.DrawSprite(*panel, Rect::FromCenter(at, {3.7f, 2.9f}), Affine::From(Vec2(50), 0, Vec2(10)),
                               {.tint = Color::Rgb(0x80C0FF, 0.7f), .borderScale = 0.02f});
        });
    }
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    const auto shown = [&] {
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        // The byte beyond the colours is nothing.
        std::vector<uint32_t> colours(pixels, pixels + kSide * kSide);
        for (uint32_t& colour : colours) colour &= 0xFFFFFF;
        return colours;
    };
    std::vector<uint32_t> inPieces;
    {
        // Frames are counted across renderers: these let the panels' size settle, so that every renderer below copies
        // from the same raster.
        Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
        for (int frame = 0; frame < 6; ++frame) (void)renderer.DrawRecordedFrame();
        // Recorded frames copy the nine pieces one by one, so their pixels are the measure for
        // both kinds of screen below.
        inPieces = shown();
    }
    // Wholes in memory where copies are made in the screen's own pixels; a device that keeps textures of its own
    // stretches the pieces as fast as it copies them, and is given no texture of each whole to hold.
    for (SDL_Surface* screen : {static_cast<SDL_Surface*>(nullptr), surface.get()}) {
        Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()), screen);
        for (int frame = 0; frame < 3; ++frame) renderer.DrawFrame();
        EXPECT_EQ(shown(), inPieces) << (screen ? "in memory" : "by the device");
        EXPECT_EQ(renderer.LastFrame().copies, screen ? 5 : 2 + 3 * 9)
            << "the clearing, the ground, and each of the three whole or in its nine pieces";
    }
}

TEST_F(RenderTest, AStandInThatSpillsFarPastTheScreenIsCutToWhatShows) {
    SceneObject& square = Show(Square("red")).Object();
    square.SetLocalScale(30);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    for (int frame = 0; frame < 8; ++frame) {
        test::RunFrames();
        renderer.DrawFrame();
    }
    // Twice as large: until its own raster is made, the one of 300 pixels stands in, stretched to 600.
    square.SetLocalScale(60);
    const auto copies = renderer.DrawRecordedFrame();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].bitmap->width, 300);
    // The screen shows 100 of the 600 pixels, which are 50 of the bitmap's 300. The bounds of 60
    // and, on the screen, 120 leave a margin around that and still rule out a copy of the whole.
    EXPECT_LE(copies[0].source.z, 60) << "a sixth of it shows";
    EXPECT_LE(copies[0].target.z, 120);
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[kSide / 2 * kSide + kSide / 2] | kBlack, kRed);
}

TEST_F(RenderTest, ParticlesFlyFallAndEnd) {
    auto& burst = SceneObject::Create("Burst").Add<ParticleSystem>(ParticleSettings{
        .count = 1, .lifetime = {2, 2}, .direction = {0, 0}, .speed = {300, 300}, .gravity = 400, .size = {50, 50}});
    EXPECT_EQ(PixelAt(50, 50), kBlack);
    burst.SetStartColor(Color::Rgb(0x0000FF));
    burst.Play();
    test::RunFor(1s);
    // Lengths count 100 to a world unit, so 10 of them make a pixel. In one second the particle
    // flies 300 to the right, 30 pixels, and falls 400 / 2 = 200, 20 pixels: from (50, 50) to (80,
    // 30).
    EXPECT_EQ(PixelAt(80, 30), kBlue);
    // 2.1 seconds since the start, just past the particle's two.
    test::RunFor(1100ms);
    EXPECT_FALSE(burst.IsPlaying());

    ParticleEmitter fountain({.duration = 1, .loops = true, .lifetime = {1, 1}});
    fountain.Play();
    test::RunFor(3s);
    // Stopping ends the emission, not the particles. The last ones live for one second more, so
    // the fountain still plays after 0.9 s and has ended after 1.1 s.
    fountain.Stop();
    test::RunFor(900ms);
    EXPECT_TRUE(fountain.IsPlaying());
    test::RunFor(200ms);
    EXPECT_FALSE(fountain.IsPlaying());
}

TEST_F(RenderTest, ALineJoinsItsPoints) {
    auto& line = SceneObject::Create("Line").Add<LineRenderer>();
    line.SetWidth(0.5f);
    // On the screen the points are (10, 50), (50, 50) and (90, 90), and the line is 5 pixels wide.
    // The first two probes lie on one stretch each; the third lies where the first stretch would
    // run on if it didn't bend.
    line.SetPositions({{-4, 0}, {0, 0}, {4, 4}});
    EXPECT_EQ(PixelAt(30, 50), kWhite);
    EXPECT_EQ(PixelAt(70, 70), kWhite);
    EXPECT_EQ(PixelAt(70, 50), kBlack);
}

}  // namespace
}  // namespace vialto
