/*
 * Checks where boxes land on the screen and what the renderer makes of them. The first tests build
 * a small tree, run frames where stacks have to settle, and compare screen bounds worked out by
 * hand. The later ones shrink the screen and read single pixels or whole pictures, from a
 * screenshot or from a software renderer that draws into a surface in memory. Layout is in units
 * of a 1080 by 1920 design, which the screen size scales to pixels.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "base/workers.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/kit/kit.hpp"
#include "support/frames.hpp"

namespace vialto {
namespace {

using namespace test;

// Takes the edges in the order left, bottom, right, top, with y pointing up. The distances of both
// corners are added, so together they may be off by less than 0.01. The listener prints the real
// bounds when a match fails.
MATCHER_P4(Spans, left, bottom, right, top, "") {
    const Rect is = arg.Box().ScreenBounds();
    *result_listener << is.min.x << ' ' << is.min.y << ' ' << is.max.x << ' ' << is.max.y;
    return glm::distance(is.min, Vec2(left, bottom)) + glm::distance(is.max, Vec2(right, top)) < 0.01f;
}

struct UiLayout : testing::Test {
    SceneObject& root = Canvas::Create("Canvas").Object();
};

TEST_F(UiLayout, AnchorsFollowTheScreenAndItsSafeArea) {
    // The offset goes to the centre of the box: 50 in from the corner at (1080, 1920) is (1030,
    // 1870), so a box of 100 just touches both edges.
    const auto corner = kit::Slot(kit::Safe(root), "Corner", 100, 100).At(Anchor::kTopRight, -50, -50);
    const auto strip = kit::Group(root, "Strip").Strip(Anchor::kBottom, 200, 20);
    const auto inner = kit::Group(strip, "Inner").Fill({10, 20, 30, 40});
    EXPECT_THAT(corner, Spans(980, 1820, 1080, 1920));
    // The strip covers y from 20 to 220. The insets count left, top, right, bottom: 0 + 10, 220 -
    // 20, 1080 - 30 and 20 + 40.
    EXPECT_THAT(inner, Spans(10, 60, 1050, 200));

    // The scale is the smaller of 720 / 1080 and 960 / 1920, so 0.5. The corner becomes 50 pixels
    // wide and hangs from the safe area's top at 900, while the strip, outside the safe slot,
    // keeps to the full screen.
    Screen::Set({.size = {720, 960}, .safeArea = {{0, 0}, {720, 900}}});
    EXPECT_THAT(corner, Spans(670, 850, 720, 900));
    EXPECT_THAT(inner, Spans(5, 30, 705, 100));
}

TEST_F(UiLayout, ANewParentKeepsEitherThePlaceOnScreenOrTheAnchoredPosition) {
    const auto home = kit::Slot(root, "Home", 400, 400).At(100, 100);
    const auto stays = kit::Slot(root, "Stays", 20, 20).At(Anchor::kTopLeft, 10, -10);
    const auto moves = kit::Slot(root, "Moves", 20, 20).At(Anchor::kTopLeft, 10, -10);
    stays.Object().SetParent(&home.Object(), true);
    moves.Object().SetParent(&home.Object(), false);
    EXPECT_THAT(stays, Spans(0, 1900, 20, 1920));
    // The home box spans 440 to 840 and 860 to 1260. With its anchored position kept, the child
    // sits 10 in from that box's top left corner, so its centre moves to (450, 1250).
    EXPECT_THAT(moves, Spans(440, 1240, 460, 1260));
}

TEST_F(UiLayout, NestedStacksShareSpareRoomAndCloseUpOverHiddenItems) {
    const auto column =
        kit::Column(root, {.spacing = 10, .padding = Insets::All(40), .stretch = true, .fitLength = true})
            .Strip(Anchor::kTop, 0);
    const auto header = kit::Slot(column, "Header", 0, 100);
    const auto row = kit::Row(column, {.spacing = 20, .fitBreadth = true});
    const auto fixed = kit::Slot(row, "Fixed", 200, 60);
    const auto rest = kit::Slot(row, "Rest", 0, 20).Grow();
    RunFrames();
    // The height adds up from the content: 40 padding + 100 header + 10 spacing + 60 row + 40
    // padding = 250, and 1920 - 250 = 1670. The row takes its 60 from its tallest item.
    EXPECT_THAT(column, Spans(0, 1670, 1080, 1920));
    EXPECT_THAT(fixed, Spans(40, 1710, 240, 1770));
    // The growing item gets what is left of the row: 1000 - 200 - 20 = 780, from 260 to 1040. Its
    // height of 20 is centred in the row's 60.
    EXPECT_THAT(rest, Spans(260, 1730, 1040, 1750));

    header.Hidden();
    RunFrames();
    // The hidden header gives up its spacing as well as its height, so the row moves up by 110 to
    // the padding.
    EXPECT_THAT(fixed, Spans(40, 1820, 240, 1880));
}

TEST_F(UiLayout, ALabelGrowsWithItsTextAndWrapsAnewWhenNarrowed) {
    const auto label = kit::Text(root, "one two three four", {.size = 40, .wrap = true, .lineHeight = 1.5f});
    label->SetAutoSize(Label::AutoSize::Height);
    // A line is 40 * 1.5 = 60 high. The sizes are read with no frame in between, so the label has
    // to measure itself on demand after a new width or text.
    EXPECT_EQ(label.Box().Size().y, 60);
    label.Size(200, 0);
    EXPECT_EQ(label.Box().Size().y, 120);
    label->SetText("one");
    EXPECT_EQ(label.Box().Size().y, 60);
}

TEST_F(UiLayout, DrawsInTreeOrderWithGroupAlphaFillAndClipping) {
    // A tenth of the design size, so the window's 960 units are the top 96 rows of the picture.
    Screen::Set({.size = {108, 192}, .safeArea = {{0, 0}, {108, 192}}});
    kit::Backdrop(root, Color::Black());
    const auto window = AddUi<ClipArea>(root, "Window").Strip(Anchor::kTop, 960).With<CanvasGroup>();
    window.Object().Get<CanvasGroup>()->SetAlpha(0.5f);
    // The negative inset stretches the red sheet 960 below the window, over the whole screen. Only
    // the clipping keeps it out of the lower half, and the fill amount keeps it to the left half.
    kit::Backdrop(window, Color::Rgb(0xFF0000)).Fill({.bottom = -960})->SetFillAmount(0.5f);

    const Bitmap shot = Renderer::Screenshot();
    // Red at half the group's alpha over black gives about 128. Bitmap rows count from the top, so
    // row 150, checked last, lies below the window.
    EXPECT_NEAR(shot.At(20, 40) >> 16 & 0xFF, 128, 2);
    EXPECT_EQ(shot.At(80, 40), 0xFF000000);
    EXPECT_EQ(shot.At(20, 150), 0xFF000000);
}

TEST_F(UiLayout, WhatASolidScreenHidesIsNotDrawn) {
    Screen::Set({.size = {108, 192}, .safeArea = {{0, 0}, {108, 192}}});
    kit::Backdrop(root, Color::Rgb(0xFF0000));
    SceneObject& front = Canvas::Create("Front", 1).Object();
    const auto cover = kit::Backdrop(front, Color::Rgb(0x0000FF));
    kit::Backdrop(front, Color::Rgb(0x00FF00)).Strip(Anchor::kTop, 960);
    // Declared before the renderer so that it is freed after it: the software renderer draws
    // straight into these pixels.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto pixel = [&](int x, int y) {
        // The format leaves the top byte unused, so it is masked off before comparing.
        return static_cast<const uint32_t*>(surface->pixels)[y * 108 + x] & 0xFFFFFF;
    };

    EXPECT_EQ(renderer.DrawRecordedFrame().size(), 2u) << "the cover and what is on it, not what it hides";
    EXPECT_EQ(renderer.LastFrame().blendedPixels, 0) << "solid colours need no blending";
    EXPECT_EQ(pixel(50, 20), 0x00FF00u);
    EXPECT_EQ(pixel(50, 150), 0x0000FFu);

    cover->SetAlpha(0.5f);
    // Once the cover lets light through, the red sheet has to be drawn too: three items instead of
    // two. The green strip is still solid, so its pixel does not change.
    EXPECT_EQ(renderer.DrawRecordedFrame().size(), 3u);
    EXPECT_EQ(pixel(50, 20), 0x00FF00u);
    EXPECT_NEAR(static_cast<float>(pixel(50, 150) >> 16), 0x80, 1.5f) << "the red behind shows through";
}

TEST_F(UiLayout, LabelsDrawnByWorkersInAMovingPictureLookAsInAScreenshot) {
    Screen::Set({.size = {540, 960}, .safeArea = {{0, 0}, {540, 960}}});
    const Font& defaultFont = Font::Default();
    // The default font is shared by the whole process, so it is put back before the test ends.
    Font::SetDefault(*Font::Find("NotoSansJP"));
    const TextStyle plain{.size = 56, .color = Color::White()};
    const struct {
        std::string text;
        TextStyle style;
    } cases[] = {
        {"<#FFCC00>Cấp</color> độ Уровень",
         {.size = 60, .wrap = true, .color = Color::White(), .effects = {.outline = 0.1f}}},
        {"ระดับความยาก", {.size = 64, .color = Color::Rgb(0x80FF80), .effects = {.shadow = 0.15f}}},
        {"level", {.size = 70, .upperCase = true, .color = Color::White(), .gradientTo = Color::Rgb(0xFF8000)}},
        {"ご利用規約とプライバシーポリシー", {.size = 50, .wrap = true, .color = Color::White()}},
        {"레벨 關卡", {.size = 58, .color = Color::White(), .font = Font::Find("NotoSansKR")}},
        {"プレイ", plain},
    };
    std::vector<Ui<Label>> labels;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Labels 140 high at steps of 150 do not overlap, so no label's pixels depend on
        // another's.
        labels.push_back(kit::Text(root, cases[i].text, cases[i].style).Size(500, 140).At(0, 390 - 150.0f * i));
    }
    const Bitmap shot = Renderer::Screenshot();
    // Laid out anew, so that the frame draws the letters again, on workers.
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->SetText("");
        labels[i]->SetText(cases[i].text);
    }
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto differing = [&] {
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        int count = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) count += (pixels[y * 540 + x] & 0xFFFFFF) != (shot.At(x, y) & 0xFFFFFF);
        }
        return count;
    };
    renderer.DrawFrame();
    EXPECT_EQ(differing(), 0);
    // All but invisible for a frame, as a screen before it shows, they are laid out and drawn by workers for the
    // next frame, which copies them.
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->SetText("");
        labels[i]->SetText(cases[i].text);
    }
    CanvasGroup& group = root.GetOrAdd<CanvasGroup>();
    group.SetAlpha(1.0f / 255);
    renderer.DrawFrame();
    // Without this wait the next frame might come before the workers have finished, and the test
    // would no longer show that their letters are the ones copied.
    Workers::WaitIdle();
    group.SetAlpha(1);
    renderer.DrawFrame();
    Font::SetDefault(defaultFont);
    EXPECT_EQ(differing(), 0);
    // Guards against a hollow pass: two pictures that are both entirely black would match as well.
    EXPECT_NE(std::count(shot.pixels.begin(), shot.pixels.end(), 0xFF000000u), 540 * 960) << "the texts show";
}

}  // namespace
}  // namespace vialto
