/*
 * Draws SVG text into a bitmap in memory. `RasteriseSvg` prepares a cairo surface with the right
 * scale and margin, has `Render` draw on it through librsvg, and builds the `Bitmap` from the
 * surface's pixels. `Own` ties the C libraries' objects to the functions that free them.
 */
#include "engine/render/svg.hpp"

#include <memory>

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "base/log.hpp"
#include "engine/render/raster_count.hpp"

namespace vialto {
namespace {

template <class T, class Free>
std::unique_ptr<T, Free> Own(T* object, Free free) {
    return {object, free};
}

void Render(std::string_view svg, Vec2 designSize, cairo_t* context) {
    GError* error = nullptr;
    const auto handle =
        Own(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    const RsvgRectangle viewport{0, 0, designSize.x, designSize.y};
    if (handle) rsvg_handle_render_document(handle.get(), context, &viewport, &error);
    // Null unless loading or drawing failed, and then nothing is logged or freed.
    if (const auto failure = Own(error, g_error_free))
        Log::Error(fmt::format("Cannot draw a picture: {}", failure->message));
}

}  // namespace

Bitmap RasteriseSvg(std::string_view svg, Vec2 designSize, glm::ivec2 pixels, Vec2 scale) {
    const RasterCount::Scope counted;
    const auto surface =
        Own(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.x, pixels.y), cairo_surface_destroy);
    const auto context = Own(cairo_create(surface.get()), cairo_destroy);
    // 100 pixels for a design 40 wide at scale 2 leave 20 over, so 10 a side. The move comes
    // before the scaling, which would otherwise multiply the margin too.
    const Vec2 margin = (Vec2(pixels) - designSize * scale) / 2.0f;
    cairo_translate(context.get(), margin.x, margin.y);
    cairo_scale(context.get(), scale.x, scale.y);
    Render(svg, designSize, context.get());
    cairo_surface_flush(surface.get());
    return Bitmap::FromPremultiplied(cairo_image_surface_get_data(surface.get()), pixels.x, pixels.y,
                                     cairo_image_surface_get_stride(surface.get()));
}

}  // namespace vialto
