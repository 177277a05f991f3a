#include <SDL.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "base/workers.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/raster_count.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/ui/kit/kit.hpp"
#include "support/frames.hpp"

namespace vialto {
namespace {

struct LabelRaster : testing::Test {
    LabelRaster() { Screen::Set({.size = {540, 960}, .safeArea = {{0, 0}, {540, 960}}}); }

    SceneObject& root = Canvas::Create("Canvas").Object();
};

/// A sheet over the whole screen, in front of everything, as a cover between two screens is.
struct Cover final : Drawable {
    Cover() : Drawable(SortingLayer::Overlay) {}
    void Draw(Painter& painter) override { painter.FillRect({{0, 0}, {540, 960}}, {}, Color::Rgb(0x00FF00)); }
    bool CoversScreen() override { return true; }
};

int Differing(const SDL_Surface& surface, const Bitmap& shot) {
    const auto* pixels = static_cast<const uint32_t*>(surface.pixels);
    int differing = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            differing += (pixels[y * shot.width + x] & 0xFFFFFF) != (shot.At(x, y) & 0xFFFFFF);
        }
    }
    return differing;
}

TEST_F(LabelRaster, LettersDrawnAheadShowInAMovingPictureAsIfDrawnInItsFrame) {
    const TextStyle caption{.size = 42, .minScale = 0.5f, .bold = true, .align = Align::Start, .color = Color::White()};
    const struct {
        const char* text;
        const char* font;
    } cases[] = {{"Tiếng Việt", "NotoSans"}, {"Русский", "NotoSans"},  {"ไทย", "NotoSansThai"},
                 {"한국어", "NotoSansKR"},   {"日本語", "NotoSansJP"}, {"繁體中文", "NotoSansTC"}};
    constexpr Vec2 kBox{282, 112};
    std::vector<Ui<Label>> labels;
    for (size_t i = 0; i < std::size(cases); ++i) {
        TextStyle style = caption;
        style.font = Font::Find(cases[i].font);
        labels.push_back(kit::Text(root, cases[i].text, style).Size(kBox.x, kBox.y).At(0, 360 - 130.0f * i));
    }
    const Bitmap shot = Renderer::Screenshot();

    for (size_t i = 0; i < labels.size(); ++i) {
        Label::Prepare(cases[i].text, labels[i]->Style(), kBox, Screen::DesignScale());
        labels[i]->SetText("");
        labels[i]->SetText(cases[i].text);
    }
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const int64_t before = RasterCount::Total();
    renderer.DrawFrame();
    EXPECT_EQ(RasterCount::Total(), before) << "every label took the letters drawn ahead";
    EXPECT_EQ(Differing(*surface, shot), 0);

    // Letters drawn for another rectangle or font don't do.
    labels[0].Size(300, kBox.y);
    labels[1]->SetFont(Font::Find("NotoSansJP"));
    renderer.DrawFrame();
    EXPECT_GE(RasterCount::Total(), before + 2);
}

TEST_F(LabelRaster, TheFontThatALabelFollowedChangesNothingWhenSet) {
    const Font& defaultFont = Font::Default();
    const auto label = kit::Text(root, "Deutsch", {.size = 42, .color = Color::White()}).Size(300, 100);
    const Bitmap first = Renderer::Screenshot();
    const int64_t before = RasterCount::Total();
    label->SetFont(&defaultFont);
    EXPECT_EQ(Renderer::Screenshot().pixels, first.pixels);
    EXPECT_EQ(RasterCount::Total(), before) << "no letters drawn again";

    label->SetFont(Font::Find("NotoSansJP"));
    (void)Renderer::Screenshot();
    EXPECT_EQ(RasterCount::Total(), before + 1);
    // A label with a font of its own keeps it when the default changes.
    Font::SetDefault(*Font::Find("NotoSansKR"));
    (void)Renderer::Screenshot();
    Font::SetDefault(defaultFont);
    EXPECT_EQ(RasterCount::Total(), before + 1);
}

TEST_F(LabelRaster, LettersDrawnAheadUnderACoverThatStaysForLongAreKeptForTheFrameThatLiftsIt) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SceneObject& cover = SceneObject::Create("Cover");
    cover.Add<Cover>();
    kit::Text(root, "Under the cover", {.size = 42, .color = Color::White()}).Size(400, 100);
    for (int second = 0; second < 15; ++second) {
        renderer.DrawFrame();
        Workers::WaitIdle();
        test::Time().Advance(1s);
    }
    cover.Destroy();
    test::RunFrames();
    const int64_t before = RasterCount::Total();
    renderer.DrawFrame();
    EXPECT_EQ(RasterCount::Total(), before) << "the frame that shows it only copies";
}

TEST_F(LabelRaster, LettersDrawnAheadThatNoLabelWantsForTenSecondsAreGivenBack) {
    const TextStyle style{.size = 42, .color = Color::White()};
    constexpr Vec2 kBox{300, 100};
    const auto label = kit::Text(root, "", style).Size(kBox.x, kBox.y);
    // In a frame of its own.
    const auto drawsAnew = [&](const char* text) {
        test::RunFrames();
        label->SetText(text);
        const int64_t before = RasterCount::Total();
        (void)Renderer::Screenshot();
        label->SetText("");
        return RasterCount::Total() > before;
    };
    Label::Prepare("Shown again", style, kBox, Screen::DesignScale());
    Label::Prepare("Left", style, kBox, Screen::DesignScale());
    EXPECT_FALSE(drawsAnew("Shown again"));
    test::Time().Advance(6s);
    EXPECT_FALSE(drawsAnew("Shown again"));
    test::Time().Advance(6s);
    EXPECT_TRUE(drawsAnew("Left")) << "the letters of a panel that closed are given back";
    EXPECT_FALSE(drawsAnew("Shown again")) << "those taken meanwhile are kept";
    test::Time().Advance(1s);
    (void)drawsAnew("Other");
    test::Time().Advance(11s);
    Label::Prepare("Shown again", style, kBox, Screen::DesignScale());
    test::Time().Advance(1s);
    EXPECT_FALSE(drawsAnew("Shown again")) << "and those asked for again";
}

/// Two labels that follow the default font in a moving picture, one of which changes its words with the language.
struct LanguageChange : LabelRaster {
    LanguageChange() {
        kit::Text(root, "166", style).Size(300, 100).At(0, 200);
        test::RunFrames();
        renderer.DrawFrame();
        test::RunFrames();
        renderer.DrawFrame();
    }
    ~LanguageChange() override {
        Font::SetDefault(before);
        test::RunFrames(10);
    }

    /// As the game changes language: the default font, then the words.
    void Change(const std::string& text) {
        Font::SetDefault(*Font::Find("NotoSans", "de"));
        words->SetText(text);
    }
    /// Words that no earlier test of this process has drawn: letters drawn before may still be held, and a label whose
    /// new letters are all at hand shows them at once.
    static std::string Unseen(const char* text) {
        static int tests = 0;
        return fmt::format("{} {}", text, ++tests);
    }
    Bitmap Shown() const {
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        return {.width = 540, .height = 960, .pixels = {pixels, pixels + 540 * 960}};
    }
    int DifferingFromStill() const { return Differing(*surface, Renderer::Screenshot()); }

    const Font& before = Font::Default();
    const TextStyle style{.size = 42, .color = Color::White()};
    const Ui<Label> words = kit::Text(root, "Language", style).Size(300, 100);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface};
    Renderer renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

TEST_F(LanguageChange, ShowsTheOldLettersForAFrameWhileAWorkerDrawsTheNew) {
    const Bitmap old = Shown();
    test::RunFrames();
    // The one text worker is held through the frame of the change: a free one could have the new letters ready
    // within it, and a label whose new letters are all at hand shows them at once.
    const auto released = std::make_shared<std::atomic<bool>>(false);
    Workers::RunText([released] { released->wait(false); });
    Change(Unseen("Sprache"));
    renderer.DrawFrame();
    EXPECT_EQ(Differing(*surface, old), 0) << "the frame of the change draws no letters";
    *released = true;
    released->notify_all();

    test::RunFrames();
    const int64_t rasters = RasterCount::Total();
    renderer.DrawFrame();
    EXPECT_EQ(RasterCount::Total(), rasters) << "the next only copies what the worker drew";
    EXPECT_EQ(DifferingFromStill(), 0);

    // Words that change later, with no change of language, show in their frame.
    test::RunFrames(8);
    renderer.DrawFrame();
    words->SetText("Deutsch");
    renderer.DrawFrame();
    EXPECT_EQ(DifferingFromStill(), 0);
}

TEST_F(LanguageChange, ShowsNoMixOfOldAndNewLettersWhileSomeAreStillBeingDrawn) {
    const Ui<Label> other = kit::Text(root, "Words", style).Size(300, 100).At(0, -200);
    for (int frame = 0; frame < 2; ++frame) {
        test::RunFrames();
        renderer.DrawFrame();
    }
    const Bitmap old = Shown();
    // The new letters of one label are drawn ahead; those of the other wait for the one text worker, which is busy.
    TextStyle german = style;
    german.font = Font::Find("NotoSans", "de");
    // Words of their own: the letters drawn ahead are kept for whichever test this process runs next.
    Label::Prepare("Die Sprache", german, {300, 100}, Screen::DesignScale());
    const auto released = std::make_shared<std::atomic<bool>>(false);
    Workers::RunText([released] { released->wait(false); });
    test::Time().Advance(test::kFrame);
    FrameLoop::Step();
    Change("Die Sprache");
    other->SetText(Unseen("Wörter"));
    renderer.DrawFrame();
    EXPECT_EQ(Differing(*surface, old), 0) << "every label keeps its old letters while one still waits";

    *released = true;
    released->notify_all();
    test::RunFrames();
    renderer.DrawFrame();
    EXPECT_EQ(DifferingFromStill(), 0) << "and all show the new ones together once they are drawn";
}

TEST_F(LanguageChange, ShowsTheNewLettersAfterAFewFramesThoughTheWorkersAreBusy) {
    // The one text worker waits until the end.
    const auto released = std::make_shared<std::atomic<bool>>(false);
    Workers::RunText([released] { released->wait(false); });
    const Bitmap old = Shown();
    int framesOfOldLetters = 0;
    for (int frame = 0; frame < 20; ++frame) {
        test::Time().Advance(test::kFrame);
        FrameLoop::Step();
        if (frame == 0) Change(Unseen("Sprachen"));
        renderer.DrawFrame();
        if (Differing(*surface, old) == 0) ++framesOfOldLetters;
    }
    EXPECT_GE(framesOfOldLetters, 1);
    EXPECT_LE(framesOfOldLetters, 8);
    EXPECT_EQ(DifferingFromStill(), 0);
    *released = true;
    released->notify_all();
}

}  // namespace
}  // namespace vialto
