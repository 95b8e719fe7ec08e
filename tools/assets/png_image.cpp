/*
 * Turns PNG files into pixel arrays and back through libpng. Reading loads the whole file, checks
 * the size in its header, then decodes from memory; indexed and full-colour pictures part ways
 * only in the transforms asked for before the rows are read. A libpng failure comes back by a long
 * jump and leaves as an exception. Both writers describe their pixels and share one encoder.
 */
#include "tools/assets/png_image.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

#include "tools/file_bytes.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(path + ": " + why);
}

void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng does not allow its error handler to return. The message is copied out first, as the
    // jump carries only a number.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

uint32_t BigEndianAt(const uint8_t* bytes) {
    // Each byte is widened first, as one of 128 or more shifted by 24 would overflow an int. The
    // bytes 00 00 01 40 give 256 + 64 = 320.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The signature and the IHDR chunk's size fields, checked before libpng allocates anything
// for the picture: a header of a few bytes can claim gigabytes.
void CheckHeader(const std::string& path, const Bytes& file) {
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) Fail(path, "is not a PNG file");
    // The signature takes 8 bytes and the chunk's length 4, so its type stands at 12, the width at
    // 16 and the height at 20, ending at byte 24.
    if (file.size() < 24 || std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        Fail(path, "is not a readable PNG file (no image header)");
    uint32_t width = BigEndianAt(file.data() + 16), height = BigEndianAt(file.data() + 20);
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide)
        Fail(path, "is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; the tools take pictures of at most " +
                       std::to_string(kMaxPngSide) + " x " + std::to_string(kMaxPngSide));
}

struct MemoryReader {
    const Bytes& bytes;
    size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Compared with what is left, so a huge count cannot overflow a sum. png_error does not
    // return, so the copy runs only with enough bytes.
    if (count > reader->bytes.size() - reader->at) png_error(png, "the file ends early");
    std::memcpy(out, reader->bytes.data() + reader->at, count);
    reader->at += count;
}

}  // namespace

PngImage ReadPng(const std::string& path) {
    const Bytes file = ReadFileBytes(path, EmptyFile::kRefused);
    const std::string name = ShownName(path, false);
    CheckHeader(name, file);

    std::string error;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Fail(name, "out of memory");
    }
    PngImage image;
    std::vector<png_bytep> rows;
    MemoryReader reader{file};
    // A libpng error below lands here a second time. The objects with destructors are declared
    // above, so the jump skips none of them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(name, "is not a readable PNG file (" + error + ")");
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    int colourType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    image.indexed = colourType == PNG_COLOR_TYPE_PALETTE;
    if (image.indexed) {
        // Gives each index a byte of its own without scaling it: a 4-bit index 5 stays 5.
        if (depth < 8) png_set_packing(png);
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        for (int i = 0; i < count; ++i)
            image.palette.insert(image.palette.end(),
                                 {entries[i].red, entries[i].green, entries[i].blue});
    } else {
        if (depth == 16) png_set_strip_16(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        if (depth < 8) png_set_expand(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        // Adds an opaque alpha only where the picture has none after the steps above.
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    // Right only after the update above, which applies the transforms to the sizes: a picture 320
    // wide has 320 bytes a row when indexed, 1280 otherwise.
    size_t rowBytes = png_get_rowbytes(png, info);
    image.pixels.resize(rowBytes * size_t(image.height));
    // The rows point into the pixels, which must not be resized from here on.
    for (int y = 0; y < image.height; ++y)
        rows.push_back(image.pixels.data() + rowBytes * size_t(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

namespace {

// Encodes in memory, then writes through a temporary file, so that a failed write leaves no
// cut picture.
void WritePng(const std::string& path, png_image& image, const void* pixels,
              const void* colormap) {
    png_alloc_size_t size = 0;
    // Encodes once without storing anything, to learn the length. The stride of 0 means rows
    // without gaps.
    if (!png_image_write_get_memory_size(image, size, 0, pixels, 0, colormap))
        Fail(path, std::string("cannot be written (") + image.message + ")");
    Bytes encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels, 0, colormap))
        Fail(path, std::string("cannot be written (") + image.message + ")");
    encoded.resize(size);
    WriteFileBytes(path, encoded);
}

}  // namespace

void WritePngRgb(const std::string& path, const uint8_t* rgb, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    WritePng(path, image, rgb, nullptr);
}

void WritePngIndexed(const std::string& path, const uint8_t* indexes, int width, int height,
                     const std::vector<uint8_t>& palette) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = png_uint_32(palette.size() / 3);
    WritePng(path, image, indexes, palette.data());
}
