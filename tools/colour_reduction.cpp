/*
 * Puts all the pictures into one histogram, computes one palette from it, and then maps each
 * picture onto that palette. The pictures therefore have to be walked twice, with the quantization
 * between the two passes. The library's objects are held by unique_ptr, so the exceptions that
 * Check throws on the way do not leak them.
 */
#include "tools/colour_reduction.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>

namespace {

struct AttrDeleter {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct HistogramDeleter {
    void operator()(liq_histogram* h) const { liq_histogram_destroy(h); }
};
struct ImageDeleter {
    void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultDeleter {
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};

using Image = std::unique_ptr<liq_image, ImageDeleter>;

void Check(liq_error error, const char* what) {
    if (error != LIQ_OK) throw std::runtime_error(std::string("colour reduction failed: ") + what);
}

}  // namespace

ReducedPictures ReduceColours(const std::vector<std::vector<uint8_t>>& rgba, int width,
                              int height) {
    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr) throw std::runtime_error("colour reduction failed: out of memory");
    Check(liq_set_max_colors(attr.get(), 256), "colour count");
    std::unique_ptr<liq_histogram, HistogramDeleter> histogram(liq_histogram_create(attr.get()));
    // The images live until the second pass. They refer to the caller's bytes instead of copying
    // them, so rgba must stay unchanged until the function returns.
    std::vector<Image> images;
    for (const std::vector<uint8_t>& picture : rgba) {
        images.emplace_back(liq_image_create_rgba(attr.get(), picture.data(), width, height, 0));
        if (!images.back()) throw std::runtime_error("colour reduction failed: bad picture");
        Check(liq_histogram_add_image(histogram.get(), attr.get(), images.back().get()),
              "histogram");
    }
    // The library returns the result through a plain pointer, which is given an owner as soon as
    // the call has succeeded.
    liq_result* raw = nullptr;
    Check(liq_histogram_quantize(histogram.get(), attr.get(), &raw), "quantization");
    std::unique_ptr<liq_result, ResultDeleter> result(raw);
    // Film compresses better, and frames stay steadier, without dithering.
    Check(liq_set_dithering_level(result.get(), 0.0f), "dithering");

    ReducedPictures reduced;
    for (Image& image : images) {
        // One byte a pixel is enough, as the colour count was limited to 256.
        std::vector<uint8_t> pixels(size_t(width) * height);
        Check(liq_write_remapped_image(result.get(), image.get(), pixels.data(), pixels.size()),
              "remapping");
        reduced.pixels.push_back(std::move(pixels));
    }
    // The palette belongs to result and is copied out here. It is read after the remapping,
    // because the library may still refine it during that step. It can have fewer than 256
    // entries, and alpha is dropped.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i)
        reduced.palette.insert(reduced.palette.end(), {palette->entries[i].r, palette->entries[i].g,
                                                       palette->entries[i].b});
    return reduced;
}
