#include "engine/ui/label.hpp"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <utility>

#include "base/clock.hpp"
#include "base/immortal.hpp"
#include "base/memory_stats.hpp"
#include "base/workers.hpp"
#include "engine/render/bitmap_job.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/text_layout.hpp"

namespace vialto {
namespace {

/// The `Label::Prepare`d letters, newest last.
class PreparedRasters {
public:
    static PreparedRasters& Instance() {
        static PreparedRasters* const rasters = new PreparedRasters;
        return *rasters;
    }

    /// Whether they are kept; if so, they are wanted again.
    bool Has(const std::string& text, const TextStyle& style, Vec2 box, float scale) {
        const std::scoped_lock lock(_mutex);
        const auto kept = Locate(text, style, box, scale);
        if (kept == _kept.end()) return false;
        kept->wanted.reset();
        return true;
    }

    void Keep(const std::string& text, const TextStyle& style, Vec2 box, float scale, TextLayout::Raster raster) {
        constexpr size_t kMostKept = 64;
        const std::scoped_lock lock(_mutex);
        if (Locate(text, style, box, scale) != _kept.end()) return;
        if (_kept.size() == kMostKept) _kept.pop_front();
        _kept.push_back({text, style, box, scale, std::move(raster)});
    }

    /// A copy, for it may be shown again.
    std::optional<TextLayout::Raster> Copy(const std::string& text, const TextStyle& style, Vec2 box, float scale) {
        const std::scoped_lock lock(_mutex);
        const auto kept = Locate(text, style, box, scale);
        if (kept == _kept.end()) return std::nullopt;
        kept->wanted.reset();
        return kept->raster;
    }

    /// Gives back the letters that nobody has wanted for `kUnwanted`: those of a panel that has closed, or of a text
    /// that changed before it showed. From the main thread, as often as it likes: it looks once a frame.
    void GiveBackUnwanted() {
        // As long as a picture's rasters that no frame draws are kept.
        constexpr Seconds kUnwanted = 10s;
        constexpr int64_t kGivenBackToTrim = 2 << 20;
        const Seconds now = Clock::RealTime();
        if (std::exchange(_lastSweep, {Clock::FrameCount(), now}) == std::pair(Clock::FrameCount(), now)) return;
        const std::scoped_lock lock(_mutex);
        std::erase_if(_kept, [&](Kept& kept) {
            if (!kept.wanted) kept.wanted = now;
            if (now - *kept.wanted <= kUnwanted) return false;
            _givenBack += static_cast<int64_t>(kept.raster.bitmap.pixels.size() * sizeof(uint32_t));
            return true;
        });
        // Letters are drawn on the text workers, and small ones lie in their heaps, which keep freed pages until asked.
        if (_givenBack >= kGivenBackToTrim) {
            _givenBack = 0;
            MemoryStats::TrimHeap();
        }
    }

private:
    struct Kept {
        std::string text;
        TextStyle style;
        Vec2 box;
        float scale;
        TextLayout::Raster raster;
        /// When a sweep found that they had been kept, taken or asked for since the one before; none until the next
        /// sweep, so that the workers, which keep and ask for them, need no clock.
        std::optional<Seconds> wanted;
    };

    std::deque<Kept>::iterator Locate(const std::string& text, const TextStyle& style, Vec2 box, float scale) {
        return std::ranges::find_if(_kept, [&](const Kept& kept) {
            return kept.scale == scale && kept.box == box && kept.text == text && kept.style == style;
        });
    }

    std::mutex _mutex;
    std::deque<Kept> _kept;
    /// The frame and the time of the last sweep. The main thread's.
    std::pair<int64_t, Seconds> _lastSweep{-1, Seconds::zero()};
    int64_t _givenBack = 0;
};

/// With the font that a style without one follows now.
TextStyle Resolved(TextStyle style) {
    if (!style.font) style.font = &Font::Default();
    return style;
}

/// The longest that letters drawn before a change of language keep showing while a text worker draws the new ones:
/// those not drawn by then are drawn in the frame that shows them.
constexpr int64_t kMostFramesOfOldLetters = 6;

/// The changes of the default font, which goes with the language, as the labels found them. Main thread.
struct LanguageChanges {
    const Font* font = &Font::Default();
    int count = 0;
    /// The frame in which the latest was found.
    int64_t frame = 0;
};

const LanguageChanges& LatestLanguageChanges() {
    static LanguageChanges changes;
    if (std::exchange(changes.font, &Font::Default()) != &Font::Default()) {
        ++changes.count;
        changes.frame = Clock::FrameCount();
    }
    return changes;
}

/// The labels on the screen whose words changed with the latest change of language, while they may show their old
/// letters. Main thread.
std::unordered_set<const Label*>& ShowingOldLetters() {
    static Immortal<std::unordered_set<const Label*>> labels;
    return *labels;
}

}  // namespace

Label::Label(std::string text, const TextStyle& style) : _text(std::move(text)), _style(style) {}

Label::~Label() {
    ShowingOldLetters().erase(this);
}

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

void Label::SetStyle(const TextStyle& style) {
    // Setting the very font that it followed changes nothing that it shows.
    if (Resolved(std::exchange(_style, style)) != Resolved(style)) Invalidate();
}

void Label::SetAutoSize(AutoSize autoSize, float maxWidth) {
    _autoSize = autoSize;
    _maxWidth = maxWidth;
    _resized = autoSize == AutoSize::Height ? Box().Resized.Subscribe([this] { FitBox(); }) : Subscription();
    FitBox();
}

void Label::Invalidate() {
    _preparedAside = {};
    _layout.reset();
    _textureStale = true;
    // The letters of a text that changes with the language may still show for a few frames.
    if (!LanguageChangedSinceTexture()) {
        _texture.reset();
        ShowingOldLetters().erase(this);
    } else if (_texture && _drawnAt + 1 == Clock::FrameCount()) {
        // Known before any label is drawn in the frame of the change, so that none shows its new letters while
        // another still waits for its own.
        ShowingOldLetters().insert(this);
        _newLettersScale = 0;
    }
    FitBox();
}

bool Label::LanguageChangedSinceTexture() const {
    const LanguageChanges& latest = LatestLanguageChanges();
    return latest.count != _textureLanguage && Clock::FrameCount() - latest.frame <= kMostFramesOfOldLetters;
}

bool Label::HasNewLetters() const {
    if (_drawnAt + 1 < Clock::FrameCount()) return true;
    if (_newLettersScale <= 0) return false;
    TextStyle style = _style;
    style.font = Resolved(_style).font;
    return PreparedRasters::Instance().Has(_text, style, Box().Size(), _newLettersScale);
}

bool Label::AllHaveNewLetters() {
    // Once a frame, so that the labels of a screen ask alike and the frame of a change asks each label once.
    static int64_t askedIn = -1;
    static bool all = false;
    if (std::exchange(askedIn, Clock::FrameCount()) != Clock::FrameCount()) {
        all = std::ranges::all_of(ShowingOldLetters(), [](const Label* label) { return label->HasNewLetters(); });
    }
    return all;
}

void Label::FitBox() {
    if (_autoSize == AutoSize::None) return;
    const bool fitsWidth = _autoSize != AutoSize::Height;
    const bool fitsHeight = _autoSize != AutoSize::Width;
    const Vec2 now = Box().Size();
    const Vec2 room{fitsWidth ? _maxWidth : now.x, fitsHeight ? TextLayout::kUnbounded : now.y};
    const Vec2 needed = glm::min(glm::ceil(TextLayout(_text, _style, room).Size()), room);
    Box().SetSize({fitsWidth ? needed.x : now.x, fitsHeight ? needed.y : now.y});
}

const TextLayout& Label::Layout() const {
    const Font* font = _style.font ? _style.font : &Font::Default();
    if (!_layout || _layoutBox != Box().Size() || _layoutFont != font) {
        _layoutBox = Box().Size();
        _layoutFont = font;
        _layout = std::make_unique<TextLayout>(_text, _style, _layoutBox);
    }
    return *_layout;
}

int Label::LinkAt(Vec2 screenPoint) const {
    return Layout().LinkAt(Box().ScreenToLocal(screenPoint) - Box().Bounds().min);
}

bool Label::Overflows() const {
    return Layout().Overflows();
}

bool Label::HasMissingGlyph() const {
    return Layout().HasMissingGlyph();
}

void Label::Paint(Painter& painter, const Affine& toScreen, float alpha) {
    PreparedRasters::Instance().GiveBackUnwanted();
    const Rect& bounds = Box().Bounds();
    const float scale = std::max(glm::length(toScreen.xAxis), glm::length(toScreen.yAxis));
    if (_text.empty() || scale <= 0 || !painter.Clip().Overlaps(toScreen.Apply(bounds.Grown(Vec2(_style.size)))))
        return;

    // A texture holds while the text, the rectangle and the font that it was drawn for do; then letters drawn ahead
    // need no layout on this thread.
    const Vec2 box = Box().Size();
    const Font* font = Resolved(_style).font;
    const bool holds = _texture && !_textureStale && _textureBox == box && _textureFont == font;
    // After a change of language, the letters of the frame before show until a worker has drawn the new ones.
    const bool keepsOld = _texture && !holds && !painter.IsStill() && _drawnAt + 1 == Clock::FrameCount() &&
                          LanguageChangedSinceTexture();
    if (!holds && !keepsOld) _texture.reset();

    // All but invisible, as a screen in the frame before it shows, it has a worker lay out and draw its letters for
    // the next frame, which would otherwise lay them out on this thread.
    if (painter.IsAboutToShow(alpha)) {
        if (!holds) PrepareAside(std::max(scale, Screen::DesignScale()));
        return;
    }
    // While it is being scaled an old raster will do; once it rests it gets one that matches the screen pixel for
    // pixel.
    const bool rests = std::exchange(_lastScale, scale) == scale || painter.IsStill();
    if (keepsOld) {
        TextStyle style = _style;
        style.font = font;
        _newLettersScale = rests ? scale : std::max(scale, Screen::DesignScale());
        if (!PreparedRasters::Instance().Has(_text, style, box, _newLettersScale)) PrepareAside(_newLettersScale);
        if (!AllHaveNewLetters()) return DrawTexture(painter, toScreen, alpha);
    }
    if (!holds || (rests && _textureScale != scale)) {
        ShowingOldLetters().erase(this);
        _textureScale = rests ? scale : std::max(scale, Screen::DesignScale());
        _textureBox = box;
        _textureFont = font;
        _textureStale = false;
        _textureLanguage = LatestLanguageChanges().count;
        TextStyle style = _style;
        style.font = font;
        if (std::optional<TextLayout::Raster> prepared =
                PreparedRasters::Instance().Copy(_text, style, box, _textureScale)) {
            _texture = std::make_shared<Texture>(std::move(prepared->bitmap));
            _textureArea = prepared->area;
        } else if (painter.IsStill()) {
            TextLayout::Raster raster = Layout().Rasterize(_textureScale);
            _texture = std::make_shared<Texture>(std::move(raster.bitmap));
            _textureArea = raster.area;
        } else {
            // A frame of a moving picture has a worker draw the letters, from a layout of its own, while it goes on; if
            // they are not done when they are due, this thread draws them too.
            const TextLayout::RasterPlan plan = Layout().PlanRaster(_textureScale);
            _texture = std::make_shared<Texture>(glm::ivec2(plan.pixels.Size()),
                                                 BitmapJob::Start(
                                                     [text = _text, style, box, scale = _textureScale] {
                                                         return TextLayout(text, style, box).Rasterize(scale).bitmap;
                                                     },
                                                     BitmapJob::Late::MakeToo, BitmapJob::Workers::Text));
            _textureArea = plan.area;
        }
    }
    DrawTexture(painter, toScreen, alpha);
}

void Label::DrawTexture(Painter& painter, const Affine& toScreen, float alpha) {
    _drawnAt = Clock::FrameCount();
    const Rect& bounds = Box().Bounds();
    painter.DrawTexture(*_texture, {bounds.min + _textureArea.min, bounds.min + _textureArea.max}, toScreen,
                        Color::White().WithAlpha(alpha));
}

void Label::PrepareAside(float scale) {
    TextStyle style = Resolved(_style);
    const Vec2 box = Box().Size();
    if (_preparedAside == std::tuple(scale, box, style.font)) {
        // Still about to show, as under a cover that stays for long: the letters drawn ahead are still wanted.
        (void)PreparedRasters::Instance().Has(_text, style, box, scale);
        return;
    }
    _preparedAside = {scale, box, style.font};
    Workers::RunText([text = _text, style, box, scale] { Prepare(text, style, box, scale); });
}

void Label::Prepare(const std::string& text, const TextStyle& style, Vec2 box, float scale) {
    const TextStyle resolved = Resolved(style);
    PreparedRasters& rasters = PreparedRasters::Instance();
    if (rasters.Has(text, resolved, box, scale)) return;
    rasters.Keep(text, resolved, box, scale, TextLayout(text, resolved, box).Rasterize(scale));
}

}  // namespace vialto
