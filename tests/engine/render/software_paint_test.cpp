/*
 * Makes the same drawing calls through SDL's software device on one screen and through
 * SoftwarePaint in the pixels of another, then compares the two. The calls are random but seeded,
 * so a failure comes back on the next run. An attachment ties a device to a callback that gives
 * its surface; TryPaint then paints a call itself or refuses it, and a refused call can still go
 * to the device through Execute. Further tests cover turned copies, which need only be close,
 * calls that must be refused, the memory kept for stretched copies, and the order of held and
 * direct painting.
 */
#include "engine/render/software_paint.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "engine/render/bitmap.hpp"
#include "engine/render/composer.hpp"
#include "engine/render/software_rows_wide.hpp"
#include "support/frames.hpp"

namespace vialto {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using DevicePtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

constexpr glm::ivec2 kScreen{160, 120};

/// Alphas and channels near the ends are where a blend's rounding goes wrong.
uint32_t RandomPixel(std::mt19937& random) {
    const uint32_t value = random();
    // Four of the six outcomes force an edge case; 4 and 5 both fall to the default, so a third of
    // the pixels stay as drawn.
    switch (random() % 6) {
        case 0:
            return value & 0x00FFFFFF;
        case 1:
            return value | 0xFF000000;
        case 2:
            return (value & 0x00FFFFFF) | (random() % 2 ? 0x01000000 : 0xFE000000);
        case 3:
            return random() % 2 ? 0xFFFFFFFF : 0x80FF00FF;
        default:
            return value;
    }
}

/// The same calls made by the software device on one screen, and in the pixels of another that is attached.
class SoftwarePaintTest : public testing::TestWithParam<SDL_PixelFormatEnum> {
protected:
    SurfacePtr NewScreen() const {
        return {SDL_CreateRGBSurfaceWithFormat(0, kScreen.x, kScreen.y, 32, GetParam()), SDL_FreeSurface};
    }

    // The generator starts afresh from the seed, so two screens filled with one seed hold the same
    // pixels.
    void Fill(SDL_Surface& surface, uint32_t seed) const {
        std::mt19937 random(seed);
        auto* pixels = static_cast<uint32_t*>(surface.pixels);
        // Runs through the surface as one block, which holds because a row of 160 pixels of four
        // bytes has no padding after it.
        for (int index = 0; index < kScreen.x * kScreen.y; ++index) pixels[index] = RandomPixel(random);
    }

    /// The colour channels, and alpha where the screen keeps it, of the first pixel that differs.
    void ExpectSame(const SDL_Surface& expected, const SDL_Surface& actual, const std::string& what) const {
        // Without an alpha channel the top byte means nothing, so a difference there must not
        // count.
        const uint32_t kept = GetParam() == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFF : 0x00FFFFFF;
        const auto* want = static_cast<const uint32_t*>(expected.pixels);
        const auto* got = static_cast<const uint32_t*>(actual.pixels);
        for (int index = 0; index < kScreen.x * kScreen.y; ++index) {
            if (((want[index] ^ got[index]) & kept) != 0) {
                // Index 323, for example, is reported as 3,2: 323 % 160 is 3 and 323 / 160 is 2.
                // The switch to hexadecimal comes after the coordinates, which stay decimal.
                ADD_FAILURE() << what << ": at " << index % kScreen.x << "," << index / kScreen.x << " the device left "
                              << std::hex << want[index] << ", the software paint " << got[index];
                return;
            }
        }
    }

    /// That holds its calls until it must make them, as a window's does.
    static DevicePtr NewDevice(SDL_Surface& screen) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        return {SDL_CreateSoftwareRenderer(&screen), SDL_DestroyRenderer};
    }

    // The order of these four matters: the devices are made from the screens, and members are
    // destroyed in reverse, so each device goes before the surface it draws on.
    SurfacePtr _expected = NewScreen();
    SurfacePtr _actual = NewScreen();
    DevicePtr _device = NewDevice(*_expected);
    DevicePtr _attached = NewDevice(*_actual);
};

// Each round starts both screens from the same noise and lays twelve random calls over it, so
// later calls also blend over the results of earlier ones. The screens are compared once, at the
// end of the round.
TEST_P(SoftwarePaintTest, LeavesTheDevicesOwnPixels) {
#if defined(__x86_64__)
    // Or the rows eight pixels at a time would go untested.
    ASSERT_EQ(SoftwarePaint::WideRows::Available(), __builtin_cpu_supports("avx2") != 0);
#endif
    SoftwarePaint::Attach(*_attached, [this] { return _actual.get(); });
    std::mt19937 random(20261229);
    int painted = 0;
    int calls = 0;
    for (int round = 0; round < 60; ++round) {
        // Eight pixels at a time, and four.
        SoftwarePaint::UseWideRows(round % 2 == 0);
        Fill(*_expected, round);
        Fill(*_actual, round);
        Bitmap bitmap{static_cast<int>(1 + random() % 90), static_cast<int>(1 + random() % 70), {}};
        bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
        for (uint32_t& pixel : bitmap.pixels) pixel = RandomPixel(random);
        // A texture belongs to the device that made it, so each device gets its own with the same
        // pixels and scale mode.
        const auto upload = [&](SDL_Renderer& device) {
            TexturePtr texture(SDL_CreateTexture(&device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 bitmap.width, bitmap.height),
                               SDL_DestroyTexture);
            SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4);
            SDL_SetTextureScaleMode(texture.get(), round % 3 == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            return texture;
        };
        // Both live for one round only and so are freed before their devices, as SDL needs.
        const TexturePtr theirs = upload(*_device);
        const TexturePtr ours = upload(*_attached);
        for (int call = 0; call < 12; ++call, ++calls) {
            PaintOp op;
            const auto coin = [&] { return random() % 2 == 0; };
            op.kind = random() % 8 == 0 ? PaintOp::Kind::Fill : PaintOp::Kind::Copy;
            const SDL_BlendMode modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,
                                           SDL_BLENDMODE_NONE};
            // BLEND is listed twice, so it comes up for half of the draws, and ADD and NONE for a
            // quarter each.
            op.blend = modes[random() % 4];
            op.color = {255, 255, 255, 255};
            if (coin()) op.color.a = static_cast<Uint8>(random());
            // Keeps the alpha chosen just above, so tint and transparency occur alone, together or
            // not at all. The braces also fix the order of the draws, which plain function
            // arguments would not.
            if (coin()) op.color = {Uint8(random()), Uint8(random()), Uint8(random()), op.color.a};
            op.source.x = static_cast<int>(random() % bitmap.width);
            op.source.y = static_cast<int>(random() % bitmap.height);
            // The source stays inside the bitmap: with a width of 10 and x at 7, the width drawn
            // is 1 to 3.
            op.source.w = static_cast<int>(1 + random() % (bitmap.width - op.source.x));
            op.source.h = static_cast<int>(1 + random() % (bitmap.height - op.source.y));
            // Upright and stretched, within the screen, across its edges and beyond them.
            const bool stretched = coin();
            op.target.w = stretched ? static_cast<int>(1 + random() % 200) : op.source.w;
            op.target.h = stretched ? static_cast<int>(1 + random() % 150) : op.source.h;
            // The cast comes before the subtraction, which would wrap round in unsigned numbers.
            // The target's middle lands from -30 to 189: a target 50 wide starts between -55,
            // wholly left of the screen, and 164, wholly right of it.
            op.target.x = static_cast<int>(random() % (kScreen.x + 60)) - op.target.w / 2 - 30;
            op.target.y = static_cast<int>(random() % (kScreen.y + 60)) - op.target.h / 2 - 30;
            // Half of the calls get a clip, which may begin up to 20 pixels outside the screen and
            // may be empty, as its width and height can be 0.
            if (coin()) {
                op.clip =
                    SDL_Rect{static_cast<int>(random() % kScreen.x) - 20, static_cast<int>(random() % kScreen.y) - 20,
                             static_cast<int>(random() % kScreen.x), static_cast<int>(random() % kScreen.y)};
            }
            // Set after the draws above, so a fill uses up as many random numbers for its blend as
            // a copy does.
            if (op.kind == PaintOp::Kind::Fill) op.blend = SDL_BLENDMODE_BLEND;
            // The two calls differ only in what they read from: the device takes its texture,
            // while the software paint also gets the bitmap's pixels.
            PaintOp mine = op;
            if (op.kind == PaintOp::Kind::Copy) {
                op.texture = theirs.get();
                mine.texture = ours.get();
                mine.bitmap = &bitmap;
                // Must follow the same rule as the scale mode set in upload, or the two sides
                // would sample differently.
                mine.nearest = round % 3 == 0;
            }
            Execute(*_device, op);
            SDL_RenderFlush(_device.get());
            // A refused call goes to the attached device instead, so both screens have had the
            // same calls before the next one blends over them.
            if (SoftwarePaint::TryPaint(*_attached, mine)) {
                // All sixty rounds make 720 calls, so the check after the loop wants more than 540
                // to get here.
                ++painted;
            } else {
                Execute(*_attached, mine);
            }
            // Calls still held by the device must be in the pixels before the next one is painted
            // directly over them.
            SDL_RenderFlush(_attached.get());
        }
        ExpectSame(*_expected, *_actual, "round " + std::to_string(round));
        // One broken round is enough to look into; the rest would mostly repeat it.
        if (HasFailure()) break;
    }
    // The choice is static and outlasts this test, and round 59 leaves the narrow rows chosen.
    SoftwarePaint::UseWideRows(true);
    // What the device is left to make, such as a stretched copy that a clip cuts, is not the most of it.
    EXPECT_GT(painted, calls * 3 / 4);
    // The callback captures the fixture, so it must not be called once the test is over.
    SoftwarePaint::Detach(*_attached);
}

// A turned copy can't leave the device's very pixels, which it samples at points of its own, but it looks the same: on
// a smooth picture, as a glow is, no channel is more than a few steps off.
TEST_P(SoftwarePaintTest, TurnsAsTheDeviceDoes) {
    SoftwarePaint::Attach(*_attached, [this] { return _actual.get(); });
    std::mt19937 random(20261230);
    // A soft disc of changing colour, clear at its rim and beyond.
    Bitmap bitmap{96, 80, {}};
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Measured from the pixel's centre and scaled so that the picture's edges lie at -1
            // and 1, whatever its proportions.
            const float dx = (static_cast<float>(x) + 0.5f) / 48 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / 40 - 1;
            // Opaque up to 0.45 from the middle and clear from 0.95 on; at 0.7 the alpha is 0.5,
            // stored as 127.
            const float alpha = std::clamp((0.95f - std::sqrt(dx * dx + dy * dy)) * 2, 0.0f, 1.0f);
            // Pixels are added row by row, as the bitmap is read. The largest red is 95 * 2 = 190
            // and the largest green 79 * 3 = 237, so neither spills into the channel above.
            bitmap.pixels.push_back(static_cast<uint32_t>(alpha * 255) << 24 | static_cast<uint32_t>(x * 2) << 16 |
                                    static_cast<uint32_t>(y * 3) << 8 | 0x60);
        }
    }
    const auto upload = [&](SDL_Renderer& device) {
        TexturePtr texture(
            SDL_CreateTexture(&device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height),
            SDL_DestroyTexture);
        SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * 4);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        return texture;
    };
    const TexturePtr theirs = upload(*_device);
    const TexturePtr ours = upload(*_attached);
    const uint32_t kept = GetParam() == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFF : 0x00FFFFFF;
    int worst = 0;
    int64_t total = 0;
    int64_t channels = 0;
    for (int round = 0; round < 40; ++round) {
        Fill(*_expected, round);
        // Both screens have the same size and format and so the same pitch. A fresh background in
        // each round keeps small differences from building up over the rounds.
        std::memcpy(_actual->pixels, _expected->pixels, static_cast<size_t>(_expected->pitch) * kScreen.y);
        PaintOp op{.kind = PaintOp::Kind::Turn, .source = {0, 0, bitmap.width, bitmap.height}};
        op.blend = random() % 3 == 0 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (random() % 2 == 0) op.color = {Uint8(random()), Uint8(random()), Uint8(random()), Uint8(random())};
        // From 0.6 to 2.25 times the picture's size, so copies both shrink and grow.
        const float scale = 0.6f + static_cast<float>(random() % 100) / 60;
        op.turnedTarget = {static_cast<float>(random() % kScreen.x) - 40, static_cast<float>(random() % kScreen.y) - 40,
                           static_cast<float>(bitmap.width) * scale, static_cast<float>(bitmap.height) * scale};
        // From -180 up to 179.99 degrees, in steps of a hundredth.
        op.angle = static_cast<double>(random() % 36000) / 100 - 180;
        op.flip = random() % 4 == 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        if (random() % 3 == 0) {
            op.clip = SDL_Rect{static_cast<int>(random() % kScreen.x) - 20, static_cast<int>(random() % kScreen.y) - 20,
                               static_cast<int>(random() % kScreen.x), static_cast<int>(random() % kScreen.y)};
        }
        PaintOp mine = op;
        op.texture = theirs.get();
        mine.texture = ours.get();
        mine.bitmap = &bitmap;
        Execute(*_device, op);
        SDL_RenderFlush(_device.get());
        // There is no fallback here: a refused turn would leave the attached screen without the
        // copy and make the comparison meaningless. Nothing is queued on the attached device
        // either, so it needs no flush.
        ASSERT_TRUE(SoftwarePaint::TryPaint(*_attached, mine));
        const auto* want = static_cast<const uint32_t*>(_expected->pixels);
        const auto* got = static_cast<const uint32_t*>(_actual->pixels);
        for (int index = 0; index < kScreen.x * kScreen.y; ++index) {
            for (int shift = 0; shift < 32; shift += 8) {
                // Shifts bind tighter than the mask, so this picks one byte. On a screen without
                // alpha the top byte is left out altogether, so that it neither fails the test nor
                // lowers the average.
                if ((kept >> shift & 0xFF) == 0) continue;
                const int apart = std::abs(static_cast<int>(want[index] >> shift & 0xFF) -
                                           static_cast<int>(got[index] >> shift & 0xFF));
                worst = std::max(worst, apart);
                total += apart;
                ++channels;
            }
        }
    }
    // Two bounds work together: the average also takes in pixels that no copy touched, which
    // differ by nothing, so a few bad points could hide in it; the worst case catches those.
    EXPECT_LE(worst, 24);
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(channels), 0.5) << "off by a step or two at most";
    SoftwarePaint::Detach(*_attached);
}

TEST_P(SoftwarePaintTest, LeavesAloneWhatItCantMatch) {
    SoftwarePaint::Attach(*_attached, [this] { return _actual.get(); });
    Bitmap bitmap{4, 4, PixelRows(16, 0x80FF0000)};
    TexturePtr texture(SDL_CreateTexture(_attached.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4),
                       SDL_DestroyTexture);
    // The plain copy is accepted near the end of this test, so each refusal before that comes from
    // the one thing changed.
    const PaintOp copy{
        .kind = PaintOp::Kind::Copy, .bitmap = &bitmap, .source = {0, 0, 4, 4}, .target = {10, 10, 8, 8}};
    // A stretched copy within the screen that a clip cuts.
    PaintOp clipped = copy;
    // The target covers 10 to 18 on both axes and the clip starts at 12, so only a part of 6 by 6
    // pixels is left.
    clipped.clip = SDL_Rect{12, 12, 20, 20};
    EXPECT_FALSE(SoftwarePaint::TryPaint(*_attached, clipped));
    PaintOp tintedOpaque = copy;
    // Without blending, a copy that also tints, here halving green, is left to the device.
    tintedOpaque.blend = SDL_BLENDMODE_NONE;
    tintedOpaque.color = {255, 128, 255, 255};
    EXPECT_FALSE(SoftwarePaint::TryPaint(*_attached, tintedOpaque));
    PaintOp withoutPixels = copy;
    withoutPixels.bitmap = nullptr;
    EXPECT_FALSE(SoftwarePaint::TryPaint(*_attached, withoutPixels));
    // While the device paints into a texture, and once it is detached.
    SDL_SetRenderTarget(_attached.get(), texture.get());
    EXPECT_FALSE(SoftwarePaint::TryPaint(*_attached, copy));
    // Back on the screen the very same copy must be accepted, which shows that the render target
    // alone caused the refusal.
    SDL_SetRenderTarget(_attached.get(), nullptr);
    EXPECT_TRUE(SoftwarePaint::TryPaint(*_attached, copy));
    SoftwarePaint::Detach(*_attached);
    EXPECT_FALSE(SoftwarePaint::TryPaint(*_attached, copy));
}

// Ten seconds of real time, however many frames a busy machine draws in them: sixty a second, or five.
TEST_P(SoftwarePaintTest, GivesBackTheMemoryOfStretchedCopiesThatNoFrameHasNeededForTenSeconds) {
    constexpr Seconds kTenSeconds = 10s;
    SoftwarePaint::Attach(*_attached, [this] { return _actual.get(); });
    const Bitmap bitmap{4, 4, PixelRows(16, 0x80FF0000)};
    const auto stretch = [&](int width, int height) {
        const PaintOp copy{
            .kind = PaintOp::Kind::Copy, .bitmap = &bitmap, .source = {0, 0, 4, 4}, .target = {0, 0, width, height}};
        // ASSERT_TRUE leaves only this lambda when it fails; the test itself goes on.
        ASSERT_TRUE(SoftwarePaint::TryPaint(*_attached, copy));
    };
    for (const Seconds frame : {Seconds(test::kFrame), Seconds(0.2)}) {
        // Rounds, as the division may come out just under a whole number. Ten seconds are 50
        // frames at 0.2 seconds each.
        const auto frames = [&](Seconds time) { return static_cast<int>(std::lround(time / frame)); };
        const auto endFrames = [&](Seconds time) {
            for (int drawn = 0; drawn < frames(time); ++drawn) {
                test::Time().Advance(frame);
                SoftwarePaint::EndFrame();
            }
        };
        // The kept memory is shared by the whole process, so twenty idle seconds first clear what
        // earlier tests or the pass before left.
        endFrames(2 * kTenSeconds);
        ASSERT_EQ(SoftwarePaint::KeptBytes(), 0);

        // A panel grows into place, then rests, and closes.
        stretch(150, 100);
        // Kept as the yardstick for the checks below: at least 60000 bytes, four for each of 150 *
        // 100 pixels.
        const int64_t panel = SoftwarePaint::KeptBytes();
        EXPECT_GE(panel, int64_t{150 * 100 * 4});
        endFrames(2 * kTenSeconds);
        EXPECT_EQ(SoftwarePaint::KeptBytes(), 0) << frame.count();

        // A small copy stretched in every frame keeps only what it needs, and the memory of a large one while it is
        // needed and for ten seconds after, wherever those fall: a board that rests after a panel has closed holds
        // none.
        for (const int lastLarge : {frames(kTenSeconds), frames(kTenSeconds * 1.5)}) {
            // The large copy is made in the first lastLarge frames, the small one in these and for
            // twenty seconds more.
            for (int drawn = 0; drawn < lastLarge + frames(2 * kTenSeconds); ++drawn) {
                stretch(20, 10);
                if (drawn < lastLarge) stretch(150, 100);
                test::Time().Advance(frame);
                SoftwarePaint::EndFrame();
                if (drawn + 1 == lastLarge) EXPECT_GE(SoftwarePaint::KeptBytes(), panel) << "still needed";
                // Here drawn + 1 is the number of frames ended. With frames of 0.2 seconds and
                // lastLarge at 50, the memory must still be held after frame 98 and be gone after
                // frame 101; the two frames between are left open.
                if (drawn + 1 == lastLarge + frames(kTenSeconds) - 2) {
                    EXPECT_GE(SoftwarePaint::KeptBytes(), panel)
                        << "not yet ten seconds after, frames of " << frame.count();
                }
                if (drawn + 1 == lastLarge + frames(kTenSeconds) + 1) {
                    EXPECT_LT(SoftwarePaint::KeptBytes(), panel) << "ten seconds after, frames of " << frame.count();
                }
            }
            // Less than the panel rather than zero, since the small copy was still needed in the
            // last frame.
            EXPECT_LT(SoftwarePaint::KeptBytes(), panel) << frame.count();
        }
    }
    SoftwarePaint::Detach(*_attached);
}

// A window's device holds its calls until it must make them: what it holds lies beneath what is made in its pixels.
TEST(SoftwarePaintWindowTest, WhatTheDeviceHoldsIsMadeFirst) {
    // Set before the video subsystem starts, which is when SDL picks its driver; the dummy one
    // needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    DevicePtr device(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), SDL_DestroyRenderer);
    ASSERT_NE(device, nullptr) << SDL_GetError();
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    ASSERT_NE(screen, nullptr);
    // Asks for the surface anew at each call, as SDL may replace a window's surface. Declared
    // after the device, the attachment is destroyed before it.
    const SoftwarePaint::Attachment attached(*device, [window] { return SDL_GetWindowSurface(window); });

    const Bitmap bitmap{4, 4, PixelRows(16, 0x80FF0000)};
    const auto fill = [&](SDL_Color colour, SDL_BlendMode blend) {
        Execute(*device, {.kind = PaintOp::Kind::Fill, .blend = blend, .color = colour, .target = {0, 0, 64, 48}});
    };
    // Neither fill is flushed here, so the device may still hold both when the copy is painted. If
    // they were made after it, they would cover the red.
    fill({0, 0, 255, 255}, SDL_BLENDMODE_NONE);
    fill({0, 255, 0, 128}, SDL_BLENDMODE_BLEND);
    const PaintOp copy{.kind = PaintOp::Kind::Copy, .bitmap = &bitmap, .source = {0, 0, 4, 4}, .target = {8, 8, 4, 4}};
    ASSERT_TRUE(SoftwarePaint::TryPaint(*device, copy));
    SDL_RenderFlush(device.get());
    // The opaque blue under half green, and that under half red.
    uint32_t behind = 0xFF0000FF;
    // The expected colours come from the paint's own row functions, so this test checks the order
    // of the layers and not the rounding. The value is the second fill's colour, with its alpha of
    // 128 as 0x80.
    SoftwarePaint::FillRow(0x8000FF00, &behind, 1);
    const auto* pixels = static_cast<const uint32_t*>(screen->pixels);
    // The pitch is in bytes, hence the division by four. Alpha is masked out, so only the colours
    // count.
    const auto at = [&](int x, int y) { return pixels[y * screen->pitch / 4 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), behind & 0xFFFFFF);
    uint32_t over = behind;
    SoftwarePaint::BlendRow(&bitmap.pixels[0], &over, 1);
    // The copy covers 8 to 11 on both axes: this point lies inside it, and the corner checked
    // before lies outside.
    EXPECT_EQ(at(9, 9), over & 0xFFFFFF);
    SDL_DestroyWindow(window);
}

// Runs each parameterised test on both kinds of screen; the window test is a plain one and runs
// once.
INSTANTIATE_TEST_SUITE_P(Screens, SoftwarePaintTest, testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                         [](const auto& info) {
                             return info.param == SDL_PIXELFORMAT_ARGB8888 ? std::string("WithAlpha")
                                                                           : std::string("WithoutAlpha");
                         });

}  // namespace
}  // namespace vialto
