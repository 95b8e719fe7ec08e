#include "host/frame_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

// libpng reports errors by longjmp; nothing with a destructor lives across it.
bool WritePng(std::FILE* file, const machine::VgaFrame& frame) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in a libpng call further down comes back here with a nonzero value, so this one
    // branch frees the structures for a failed info allocation and for a failed write alike.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Frames are written while the game runs: speed matters more than a few bytes.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, machine::VgaFrame::kWidth, machine::VgaFrame::kHeight, 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
        palette[i].red = machine::WidenDacValue(frame.dac[i * 3]);
        palette[i].green = machine::WidenDacValue(frame.dac[i * 3 + 1]);
        palette[i].blue = machine::WidenDacValue(frame.dac[i * 3 + 2]);
    }
    png_set_PLTE(png, info, palette, 256);
    png_write_info(png, info);
    for (int y = 0; y < machine::VgaFrame::kHeight; ++y)
        png_write_row(png, &frame.pixels[size_t(y) * machine::VgaFrame::kWidth]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string WriteFramePng(const std::string& path, const machine::VgaFrame& frame) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return path + ": cannot write: " + std::strerror(errno);
    bool written = WritePng(file, frame);
    int writeError = errno;
    bool closed = std::fclose(file) == 0;
    if (written && closed) return "";
    // A cut picture is no picture: it goes, and the reason is the first failure's.
    std::string reason = std::strerror(written ? errno : writeError);
    std::remove(path.c_str());
    return path + ": cannot write: " + reason;
}

}  // namespace host
