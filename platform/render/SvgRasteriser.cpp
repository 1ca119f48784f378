/*
 * Turns SVG text into RGBA images by parsing it with librsvg and painting it on a Cairo surface.
 * The public entry points share the same two steps, Parse and then Draw, and differ in where the
 * text comes from and how the pixel size is chosen. LoadFile reads a file whole and passes it to
 * the scale overload, which asks NaturalSize for the document's own size; the fixed-size overload
 * goes straight to Draw. Failures are logged where they are found and come back as an empty
 * optional.
 */
#include "platform/render/SvgRasteriser.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

// An RsvgHandle is a GObject, so it is released by dropping its reference and not with delete.
// unique_ptr skips the deleter for null, so a failed parse never gets here.
struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Takes ownership of error and frees it, so a caller must not use it afterwards. A null error is
// accepted and logged as unknown.
void LogFailure(std::string_view name, GError* error) {
    Debug::LogError("[Svg] Cannot draw " + std::string(name) + ": " +
                    (error && error->message ? std::string(error->message) : std::string("unknown error")));
    if (error) g_error_free(error);
}

HandlePtr Parse(std::string_view svg, std::string_view name) {
    GError* error = nullptr;
    // No base file: a source may not pull in other files (images, stylesheets) from anywhere.
    HandlePtr handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) LogFailure(name, error);
    return handle;
}

// The document's own size in pixels: its width and height, else its view box.
std::optional<std::pair<double, double>> NaturalSize(RsvgHandle* handle) {
    gdouble w = 0, h = 0;
    // A width or height in percent has no pixel size of its own, so such a document falls through
    // to its view box.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return std::pair{w, h};
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width{}, height{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &box);
    // View box units are taken one to one as pixels: a box of 24 x 24 drawn at scale 2 gives 48 x
    // 48.
    if (hasViewBox && box.width > 0 && box.height > 0) return std::pair{box.width, box.height};
    return std::nullopt;
}

std::optional<Image> Draw(RsvgHandle* handle, int width, int height, std::string_view name) {
    // Checked before Cairo allocates anything. A small scale can end here too: 24 x 0.02 is 0.48,
    // which rounds to a side of 0.
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        Debug::LogError("[Svg] " + std::string(name) + ": no sensible size to draw at");
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the surface's status and not with a null pointer, so
    // the failed surface is destroyed like a good one.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        Debug::LogError("[Svg] " + std::string(name) + ": no memory for the picture");
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    GError* error = nullptr;
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    // Finishes pending drawing, which Cairo requires before the pixels are read directly.
    cairo_surface_flush(surface);
    std::optional<Image> out;
    if (!ok) {
        LogFailure(name, error);
    } else {
        // Cairo keeps premultiplied native-endian ARGB; images hold straight RGBA.
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        Image img(width, height);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            for (int x = 0; x < width; ++x) {
                const uint32_t p = row[x];
                const uint32_t a = p >> 24;
                // The pixel stays as the new image made it, and the division by a below never sees
                // zero.
                if (a == 0) continue;
                // Undoes the premultiplication, rounding to the nearest value: with a = 128 a
                // stored 64 becomes (64 * 255 + 64) / 128 = 128. The cap keeps a channel larger
                // than its alpha from wrapping round in uint8_t.
                const auto un = [a](uint32_t c) {
                    return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
                };
                img.Set(x, y, {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), uint8_t(a)});
            }
        }
        out = std::move(img);
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

std::optional<Image> SvgRasteriser::Rasterise(std::string_view svg, int width, int height,
                                              std::string_view name) {
    const HandlePtr handle = Parse(svg, name);
    if (!handle) return std::nullopt;
    return Draw(handle.get(), width, height, name);
}

std::optional<Image> SvgRasteriser::Rasterise(std::string_view svg, float scale, std::string_view name) {
    const HandlePtr handle = Parse(svg, name);
    if (!handle) return std::nullopt;
    const auto size = NaturalSize(handle.get());
    // Written as a negated comparison so that a NaN scale is refused as well.
    if (!size || !(scale > 0.0f)) {
        Debug::LogError("[Svg] " + std::string(name) + " gives no size (width, height or viewBox)");
        return std::nullopt;
    }
    return Draw(handle.get(), int(std::lround(size->first * scale)), int(std::lround(size->second * scale)),
                name);
}

std::optional<Image> SvgRasteriser::LoadFile(const std::filesystem::path& file, float scale) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("[Svg] Cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until the call returns, so the view made from it stays valid
    // throughout.
    return Rasterise(text.str(), scale, file.filename().string());
}

}  // namespace Platform

// The text in icons reaches fontconfig through librsvg; fontconfig keeps its configuration and font
// lists for the life of the process and frees nothing at exit, which LeakSanitizer would report on
// every sanitized run that drew an icon with a letter on it.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its exact name, hence the C linkage outside the namespace.
    // The pattern is matched against the allocation stack of each leak, so leaks that do not pass
    // through fontconfig are still reported.
    return "leak:libfontconfig.so\n";
}
