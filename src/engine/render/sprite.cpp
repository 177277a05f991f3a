/*
 * Reads a picture's size and slice margins from the root of its SVG text, then hands the text to a
 * raster cache, so that a malformed or sizeless picture fails on construction and not when
 * painted. Atlases sort such sprites by name once, and their lookups scan that order.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>
#include <array>
#include <locale>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/render/raster_cache.hpp"

namespace vialto {
namespace {

/// The first `kCount` numbers of an attribute; zeros where it has none.
template <size_t kCount>
std::array<float, kCount> Numbers(const pugi::xml_node& element, const char* attribute) {
    // A missing attribute gives an empty text, so the first read fails and the zeros stay. The
    // classic locale keeps the point as decimal sign whatever the program's locale.
    std::istringstream text(element.attribute(attribute).value());
    text.imbue(std::locale::classic());
    std::array<float, kCount> numbers{};
    for (float& number : numbers) text >> number;
    return numbers;
}

Vec2 SizeOf(const pugi::xml_node& root) {
    // `width` alone decides: a root with a width but no height gets height 0, which the
    // constructor refuses.
    if (root.attribute("width")) return {Numbers<1>(root, "width")[0], Numbers<1>(root, "height")[0]};
    const auto viewBox = Numbers<4>(root, "viewBox");
    return {viewBox[2], viewBox[3]};
}

}  // namespace

Sprite::Sprite(std::string name, std::string svg) : _name(std::move(name)) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(svg.data(), svg.size(), pugi::parse_minimal);
    if (!parsed) throw std::runtime_error(fmt::format("The picture {} is malformed: {}", _name, parsed.description()));

    // Without an `svg` root this is a null node, whose attributes read as zeros, so it ends in the
    // size error below.
    const pugi::xml_node root = document.child("svg");
    _size = SizeOf(root);
    if (_size.x <= 0 || _size.y <= 0) throw std::runtime_error(fmt::format("The picture {} has no size", _name));
    const auto [left, top, right, bottom] = Numbers<4>(root, "data-slice");
    _border = {left, top, right, bottom};
    _rasters = std::make_unique<RasterCache>(std::move(svg), _size);
}

// Defined here, where `RasterCache` is complete, as its `unique_ptr` needs.
Sprite::~Sprite() = default;

bool Sprite::IsSliced() const {
    return _border.left + _border.top + _border.right + _border.bottom > 0;
}

int Sprite::RasterCount() const {
    return _rasters->RasterCount();
}

SpriteAtlas::SpriteAtlas(std::string name, std::vector<SpriteRef> sprites)
    : _name(std::move(name)), _sprites(std::move(sprites)) {
    // The projection dereferences each entry, so none may be null.
    std::ranges::sort(_sprites, {}, &Sprite::Name);
}

SpriteRef SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = std::ranges::find(_sprites, name, &Sprite::Name);
    return found == _sprites.end() ? nullptr : *found;
}

SpriteRef SpriteAtlas::FindByPrefix(std::string_view prefix) const {
    // Name order decides between matches; an empty prefix gives the first sprite.
    const auto found = std::ranges::find_if(
        _sprites, [prefix](const SpriteRef& sprite) { return sprite->Name().starts_with(prefix); });
    return found == _sprites.end() ? nullptr : *found;
}

}  // namespace vialto
