// Encodes one movie frame, given at screen size, in one of the seven frame layouts that the
// player's decoders draw, or in the smallest of them that gives the picture back exactly.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/film/frame_encode_error.h"

enum class FrameLayout {
    kRaw,
    kRuns,
    kRunsWide,
    kRunsDouble,
    kMasks,
    kMasksWide,
    kMasksDouble,
    kAuto,  // the smallest of the others that decodes back to the frame exactly
};

struct EncodedFrame {
    uint16_t chunkType = 0;
    std::vector<uint8_t> data;
};

// Frame chunk data must fit one segment from a pointer whose offset is below 22.
constexpr size_t kMaxFrameBytes = 0x10000 - 22;

// Command-line names: "raw", "runs", "runs-wide", "runs-double", "masks", "masks-wide",
// "masks-double", "auto".
const char* FrameLayoutName(FrameLayout layout);
std::optional<FrameLayout> FrameLayoutByName(std::string_view name);
// The names above, separated by ", ", for usage texts.
std::string FrameLayoutNames();

// How many screen pixels across and down one pixel of the layout's pictures covers: the wide
// layouts draw each pixel twice across, the double layouts also twice down.
struct CellScale {
    int x = 1;
    int y = 1;
};
CellScale LayoutCellScale(FrameLayout layout);
// A picture of the layout's pixels (`width` / scale.x x `height` / scale.y) as the screen
// shows it: each pixel repeated over its block.
std::vector<uint8_t> ExpandCells(const std::vector<uint8_t>& cells, int width, int height,
                                 CellScale scale);

// `pixels` and `previous` are width x height bytes, row after row; `previous` is the picture
// the frame is drawn over, or null for a frame that must not depend on it (the first).
// The wide layouts need pixel pairs (an even width, each even column repeated in the next);
// the double layouts also need each even row repeated in the next. The run-length layouts
// cannot write a value 0, nor a lone value below 128, except by leaving it to `previous`;
// `auto` then takes another layout. Throws FrameEncodeError, saying where and why, when the
// layout cannot carry the frame exactly.
EncodedFrame EncodeFrame(FrameLayout layout, const uint8_t* pixels, const uint8_t* previous,
                         int width, int height);
