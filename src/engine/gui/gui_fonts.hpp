#pragma once

#include <imgui.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vialto {

class Texture;

/// The glyphs of an immediate-mode GUI. A CJK font has far too many to rasterise them all, so the atlas holds only
/// those that have been asked for. Internal to engine/gui.
class GuiFonts {
public:
    /// Finds the installed fonts, and throws if one cannot be read.
    explicit GuiFonts(ImFontAtlas& atlas);
    ~GuiFonts();

    /// The font of that size, which has the glyphs of `text` after the next `Update`.
    ImFont& For(std::string_view text, float size);
    /// Between two passes. `scale` is the pixels per unit of a size.
    void Update(float scale);

    const Texture* Atlas() const { return _texture.get(); }

private:
    struct Face {
        std::string file;
        int index;
    };
    struct Size {
        std::set<ImWchar> characters;
        std::vector<ImWchar> ranges;
        ImFont* font = nullptr;
    };

    void AddFace(const char* pattern);
    void AddToAtlas(Size& size, float pixels);
    void TakeTexture();

    ImFontAtlas& _atlas;
    /// In the order in which they are tried.
    std::vector<Face> _faces;
    std::map<float, Size> _sizes;
    float _scale = 0;
    bool _stale = true;
    std::unique_ptr<Texture> _texture;
};

}  // namespace vialto
