/*
 * Finds the font files with fontconfig and builds an ImGui atlas from just the characters that
 * were asked for. `For` records characters and sizes during a pass and marks the atlas as stale;
 * `Update` then rebuilds everything between two passes and makes a new texture. Until that has
 * happened, a new size is shown in the default one, so `Update` has to run before the first `For`.
 */
#include "engine/gui/gui_fonts.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/files.hpp"
#include "base/text.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/texture.hpp"

namespace vialto {
namespace {

/// The second is for check marks, which the first lacks.
constexpr const char* kFacePatterns[] = {"Noto Sans CJK SC:lang=zh-cn", "Noto Sans Symbols2:charset=2610 2611 2714"};
/// The atlas sizes a font by its line, which is higher than its letters.
constexpr float kLineHeight = 1.3f;
// The texture is white and only its alpha varies, so the color of a text comes from its vertices.
constexpr uint32_t kWhite = 0x00FFFFFF;

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

}  // namespace

GuiFonts::GuiFonts(ImFontAtlas& atlas) : _atlas(atlas) {
    for (const char* pattern : kFacePatterns) AddFace(pattern);
    _atlas.Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
    // The default size is entered at once, so that the lookups with `at` find it.
    _sizes.try_emplace(gui::kFontSize);
}

GuiFonts::~GuiFonts() = default;

void GuiFonts::AddFace(const char* pattern) {
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), FcPatternDestroy);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);

    FcChar8* path = nullptr;
    // fontconfig gives the closest installed font, not necessarily the one named. `path` belongs
    // to `match` and must be used while that lives.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
        throw std::runtime_error(std::string("No font is installed for ") + pattern);
    }
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The upper half names an instance of a variable font.
    _faces.push_back({Files::Read(reinterpret_cast<const char*>(path)), index & 0xFFFF});
}

ImFont& GuiFonts::For(std::string_view text, float size) {
    Size& known = _sizes[size];
    for (const char32_t character : DecodeUtf8(text)) {
        // Printable ASCII is in every font anyway, and characters beyond what `ImWchar` covers
        // cannot be stored.
        if (character <= U'~' || character > IM_UNICODE_CODEPOINT_MAX) continue;
        _stale |= known.characters.insert(static_cast<ImWchar>(character)).second;
    }
    _stale |= !known.font;
    return known.font ? *known.font : *_sizes.at(gui::kFontSize).font;
}

// The rebuild destroys the old fonts, so pointers and references to them end here, as does the old
// texture. It applies to the current ImGui context, which the caller must have set.
void GuiFonts::Update(float scale) {
    if (std::exchange(_scale, scale) == scale && !_stale) return;
    _stale = false;
    _atlas.Clear();
    // Size 14 at a scale of 2 gives 14 * 2 * 1.3 = 36.4, so 36 pixels. The minimum of 1 keeps a
    // tiny scale from asking for a font of no height.
    for (auto& [size, known] : _sizes) AddToAtlas(known, std::max(std::round(size * scale * kLineHeight), 1.0f));
    TakeTexture();
    ImGui::GetIO().FontDefault = _sizes.at(gui::kFontSize).font;
}

// Ranges are pairs of first and last character ended by a 0, so a single character is entered
// twice. The atlas keeps only pointers to the ranges and the file, which is why both live in
// members until it is built.
void GuiFonts::AddToAtlas(Size& size, float pixels) {
    size.ranges = {' ', '~'};
    for (const ImWchar character : size.characters) size.ranges.insert(size.ranges.end(), 2, character);
    size.ranges.push_back(0);

    for (Face& face : _faces) {
        ImFontConfig config;
        config.FontNo = face.index;
        // The first face starts a font, and the others add to it the glyphs it still lacks.
        config.MergeMode = &face != &_faces.front();
        config.OversampleH = 1;
        config.PixelSnapH = true;
        size.font = _atlas.AddFontFromMemoryTTF(face.file.data(), static_cast<int>(face.file.size()), pixels, &config,
                                                size.ranges.data());
        // Said only now, or the atlas would copy the whole file.
        _atlas.ConfigData.back().FontDataOwnedByAtlas = false;
    }
}

void GuiFonts::TakeTexture() {
    unsigned char* coverage = nullptr;
    Bitmap bitmap;
    // This call also builds the atlas, which keeps ownership of `coverage`.
    _atlas.GetTexDataAsAlpha8(&coverage, &bitmap.width, &bitmap.height);
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    std::transform(coverage, coverage + bitmap.pixels.size(), bitmap.pixels.begin(),
                   [](uint32_t alpha) { return alpha << 24 | kWhite; });
    _texture = std::make_unique<Texture>(std::move(bitmap));
}

}  // namespace vialto
