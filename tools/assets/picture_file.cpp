/*
 * Loads one picture from a path: what IsVideoFile accepts goes through the media decoder, and the
 * rest is read as PNG. Of a decoded file only the first frame is used.
 */
#include "tools/assets/picture_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <stdexcept>

#include "tools/film/film_frames.h"
#include "tools/film/media_decoder.h"

PngImage ReadPicture(const std::string& path) {
    if (!IsVideoFile(path)) return ReadPng(path);
    MediaDecoder decoder(path, MediaKind::kVideo);
    const AVFrame* picture = decoder.Next();
    if (!picture) throw std::runtime_error(path + ": holds no picture");
    // Checked before the frame is converted, so an oversized picture is refused early.
    if (picture->width <= 0 || picture->height <= 0 || picture->width > int(kMaxPngSide) ||
        picture->height > int(kMaxPngSide))
        throw std::runtime_error(path + ": a picture of " + std::to_string(picture->width) +
                                 " x " + std::to_string(picture->height) +
                                 " is larger than the tools read (" +
                                 std::to_string(kMaxPngSide) + " either way)");
    PngImage image;
    image.width = picture->width;
    image.height = picture->height;
    PictureScaler scaler;
    // Source and target sizes are the same, so this converts the pixel format without resizing.
    scaler.Scale(picture->data, picture->linesize, picture->format, image.width, image.height,
                 image.width, image.height, image.pixels);
    return image;
}
