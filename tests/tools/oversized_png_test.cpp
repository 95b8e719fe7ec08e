// Pictures whose headers claim more pixels than the tools take are refused from the header,
// before anything is allocated for them, with one message by every tool that reads PNGs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::TempDir;

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char(value >> shift);
}

void AppendChunk(std::string& out, const char* type, const std::string& data) {
    AppendBigEndian(out, uint32_t(data.size()));
    std::string body = type + data;
    out += body;
    AppendBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                        uInt(body.size()))));
}

// A well-formed PNG whose picture data is a few bytes, whatever size the header claims.
std::string ClaimingPng(uint32_t width, uint32_t height, bool indexed) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header += std::string{8, char(indexed ? 3 : 2), 0, 0, 0};
    AppendChunk(png, "IHDR", header);
    if (indexed) AppendChunk(png, "PLTE", std::string(60 * 3, '\x40'));
    AppendChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    AppendChunk(png, "IEND", "");
    return png;
}

TEST(OversizedPng, RefusedFromTheHeaderByEveryToolWithOneMessage) {
    const struct {
        uint32_t width, height;
        bool indexed;
        const char* size;
    } kCases[] = {
        {30000, 30000, false, "30000 x 30000"},
        {30000, 30000, true, "30000 x 30000"},
        {1000000, 1, false, "1000000 x 1"},
        {4097, 16, true, "4097 x 16"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        std::string png = dir.File("big.png");
        dir.Write("big.png", ClaimingPng(c.width, c.height, c.indexed));
        const std::string expected = png + ": is " + c.size +
                                     " pixels; the tools take pictures of at most 4096 x 4096\n";
        for (const std::string& tool : {"mmtool encode --out " + dir.File("out.mm") + " " + png,
                                         "assettool vga " + dir.File("out.vga") + " " + png}) {
            test_support::ProgramResult run = test_support::RunTool(tool);
            EXPECT_EQ(run.status, 1) << tool;
            EXPECT_NE(run.err.find(expected), std::string::npos) << tool << ": " << run.err;
        }
    }
}

}  // namespace
