/*
 * Draws run lists into the emulated screen segment and compares its memory before and after. A run
 * list is a row of records, each with a 4-byte header and its pixels, closed by an empty record.
 * Saving yields a list of the same form holding the background, so DrawRunList also serves to undo
 * a drawing. The usual course is to size the buffer with RunListSaveSize, call SaveAndDrawRunList,
 * perhaps RefreshRunList after the screen has changed, then draw the save buffer at the same
 * position.
 */
#include "draw/run_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draw/screen.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "tests/support/run_lists.h"

namespace {

using test_support::Block;
using test_support::Run;
using test_support::RunList;

class RunListTest : public ::testing::Test {
protected:
    RunListTest() : machine_({machine::TimeMode::kManual}) {
        screen_ = machine::HostPtr(machine::FarPtr{kScreenSegment, 0});
        // A busy background in colours below 128; the test pictures use others.
        for (int i = 0; i < kScreenBytes; ++i) screen_[i] = uint8_t((i * 7 + 3) & 0x7F);
    }
    // Copies the whole 64 KB segment, not just the visible picture, so that a stray write behind
    // the picture shows up in a comparison too.
    std::vector<uint8_t> Snapshot() const { return {screen_, screen_ + 0x10000}; }
    uint8_t Pixel(int x, int y) const { return screen_[y * 320 + x]; }

    machine::Machine machine_;
    uint8_t* screen_;
};

TEST_F(RunListTest, SaveSizeIsRunsPlusHeadersPlusEndRecord) {
    EXPECT_EQ(RunListSaveSize(RunList({}).data()), 4u);
    // Two runs of 3 and 1 pixels with a 4-byte header each, plus the 4-byte end record: 3 + 4 + 1
    // + 4 + 4 = 16.
    EXPECT_EQ(RunListSaveSize(RunList({{0, {1, 2, 3}}, {320, {4}}}).data()), 3u + 4 + 1 + 4 + 4);
}

TEST_F(RunListTest, EmptyFirstRecordDrawsNothingAndSavesOnlyTheEndRecord) {
    std::vector<uint8_t> image = RunList({});
    std::vector<uint8_t> save(16, 0xEE);
    std::vector<uint8_t> before = Snapshot();
    EXPECT_EQ(SaveAndDrawRunList(10, 10, image.data(), save.data(), save.size(), kScreenSegment), 0);
    DrawRunList(10, 10, image.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(std::vector<uint8_t>(save.begin(), save.begin() + 4), std::vector<uint8_t>(4, 0));
    // The fill value survives right behind the end record: nothing more was written.
    EXPECT_EQ(save[4], 0xEE);
}

TEST_F(RunListTest, SaveBufferPutsTheBackgroundBack) {
    // The second run crosses a row boundary, as runs may.
    std::vector<uint8_t> image = RunList({{0, {200, 201}}, {318, {202, 203, 204, 205}}});
    std::vector<uint8_t> save(RunListSaveSize(image.data()));
    std::vector<uint8_t> before = Snapshot();
    SaveAndDrawRunList(50, 20, image.data(), save.data(), save.size(), kScreenSegment);
    EXPECT_EQ(Pixel(50, 20), 200);
    EXPECT_EQ(Pixel(51, 20), 201);
    // Offset 318 from (50, 20) is 20 * 320 + 50 + 318 = 6768, which is 21 * 320 + 48: column 48 of
    // the next row.
    EXPECT_EQ(Pixel(48, 21), 202);
    EXPECT_EQ(Pixel(51, 21), 205);
    DrawRunList(50, 20, save.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RunListTest, RefreshOverAnUnchangedScreenChangesNothing) {
    std::vector<uint8_t> image = Block(6, 5, 177);
    std::vector<uint8_t> save(RunListSaveSize(image.data()));
    SaveAndDrawRunList(100, 60, image.data(), save.data(), save.size(), kScreenSegment);
    std::vector<uint8_t> screenBefore = Snapshot();
    std::vector<uint8_t> saveBefore = save;
    // The screen already shows the picture here. Taking its own pixels for background would put
    // 177 into the save buffer, and the picture could no longer be removed.
    RefreshRunList(100, 60, image.data(), save.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), screenBefore);
    EXPECT_EQ(save, saveBefore);
}

TEST_F(RunListTest, RefreshKeepsTheImageOnTopAndCapturesTheNewBackground) {
    std::vector<uint8_t> image = Block(6, 5, 177);
    std::vector<uint8_t> save(RunListSaveSize(image.data()));
    SaveAndDrawRunList(100, 60, image.data(), save.data(), save.size(), kScreenSegment);
    // A new film frame paints the whole area, the image's place included.
    for (int y = 55; y < 70; ++y)
        for (int x = 95; x < 110; ++x) screen_[y * 320 + x] = uint8_t((x * 3 + y) & 0x7F);
    // Taken before the refresh, this is the screen that the save buffer must bring back. The
    // film's colours stay below 128, so none of them can be mistaken for the picture's 177.
    std::vector<uint8_t> film = Snapshot();
    RefreshRunList(100, 60, image.data(), save.data(), kScreenSegment);
    for (int y = 60; y < 65; ++y)
        for (int x = 100; x < 106; ++x) ASSERT_EQ(Pixel(x, y), 177) << x << "," << y;
    EXPECT_EQ(Pixel(99, 60), film[60 * 320 + 99]);
    DrawRunList(100, 60, save.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), film);
}

TEST_F(RunListTest, SaveThatDoesNotFitIsRefusedAndDrawsNothing) {
    std::vector<uint8_t> image = Block(4, 2, 190);
    // One byte short of the size needed. The fill lets the later calls show whether the refused
    // one still leaves a usable list behind.
    std::vector<uint8_t> save(RunListSaveSize(image.data()) - 1, 0xEE);
    std::vector<uint8_t> before = Snapshot();
    EXPECT_EQ(SaveAndDrawRunList(10, 10, image.data(), save.data(), save.size(), kScreenSegment), -1);
    EXPECT_EQ(Snapshot(), before);
    DrawRunList(10, 10, save.data(), kScreenSegment);  // the buffer is an empty list
    EXPECT_EQ(Snapshot(), before);
    // Refreshing the refused picture, as the cursor's redraw would, takes nothing either.
    std::vector<uint8_t> savedBefore = save;
    RefreshRunList(10, 10, image.data(), save.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(save, savedBefore);
}

TEST_F(RunListTest, OffsetsWrapWithinTheSegmentSoAPictureReachesAboveAndLeftOfItsOrigin) {
    // A cross centred on its origin, as a cursor centred on its aim point is.
    std::vector<uint8_t> cross = RunList({{uint16_t(-2 * 320), {210}},
                                          {uint16_t(-320), {211}},
                                          {uint16_t(-2), {212, 213, 214, 215, 216}},
                                          {320, {217}}});
    std::vector<uint8_t> save(RunListSaveSize(cross.data()));
    std::vector<uint8_t> before = Snapshot();
    SaveAndDrawRunList(100, 50, cross.data(), save.data(), save.size(), kScreenSegment);
    // The offset -640 is stored as 64896. From the origin 50 * 320 + 100 = 16100 the sum is 80996,
    // less 65536 gives 15460 = 48 * 320 + 100, two rows up.
    EXPECT_EQ(Pixel(100, 48), 210);
    EXPECT_EQ(Pixel(98, 50), 212);
    EXPECT_EQ(Pixel(100, 50), 214);
    EXPECT_EQ(Pixel(102, 50), 216);
    EXPECT_EQ(Pixel(100, 51), 217);
    DrawRunList(100, 50, save.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), before);
    // At the top row, what lies above the picture is neither drawn nor saved.
    SaveAndDrawRunList(100, 0, cross.data(), save.data(), save.size(), kScreenSegment);
    EXPECT_EQ(Pixel(100, 0), 214);
    EXPECT_EQ(Pixel(100, 1), 217);
    // With the origin at offset 100, the two upper pixels would wrap to 100 - 640 + 65536 = 64996
    // and to 65316, behind the picture's 64000 bytes. Nothing may change there.
    for (int i = kScreenBytes; i < 0x10000; ++i) ASSERT_EQ(screen_[i], before[i]) << i;
    DrawRunList(100, 0, save.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), before);
}

struct EdgeCase {
    int16_t x, y;
    int visiblePixels;  // of the 4 x 4 block
    // Found by the test framework through the argument's type, so that a failing case is reported
    // by its position.
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }
};

class RunListClipping : public RunListTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(RunListClipping, PixelsOffThePictureAreNeitherDrawnNorSaved) {
    const EdgeCase& c = GetParam();
    // Guards on both sides of the picture: the segment's tail and the memory before it.
    uint8_t* before = machine::HostPtr(machine::FarPtr{kScreenSegment - 0x100, 0});
    // 100h paragraphs of 16 bytes are 1000h bytes, so this guard ends right where the screen
    // segment begins.
    std::memset(before, 0x55, 0x1000);
    std::memset(screen_ + kScreenBytes, 0x55, 0x10000 - kScreenBytes);
    std::vector<uint8_t> original = Snapshot();
    std::vector<uint8_t> image = Block(4, 4, 0xC8);
    std::vector<uint8_t> save(RunListSaveSize(image.data()));
    SaveAndDrawRunList(c.x, c.y, image.data(), save.data(), save.size(), kScreenSegment);
    int drawn = 0;
    // The background stays below 128, so each C8h byte found is a drawn pixel.
    for (int i = 0; i < kScreenBytes; ++i) drawn += screen_[i] == 0xC8;
    EXPECT_EQ(drawn, c.visiblePixels);
    for (int i = 0; i < 0x1000; ++i) ASSERT_EQ(before[i], 0x55);
    for (int i = kScreenBytes; i < 0x10000; ++i) ASSERT_EQ(screen_[i], 0x55);
    // A refresh at the same clipped position must keep to the same pixels, or the restore below
    // would not give back the original.
    RefreshRunList(c.x, c.y, image.data(), save.data(), kScreenSegment);
    DrawRunList(c.x, c.y, save.data(), kScreenSegment);
    EXPECT_EQ(Snapshot(), original);
}

// Clipping goes by offset, not by column: at (318, 198) the first row runs on into row 199 and
// keeps 4 pixels, the second keeps 2 before the picture ends, 6 in all. The far positions guard
// against 16-bit wrapping: -30000 * 321 would come out at offset 3792 and 32000 * 321 at 48384,
// both inside the picture.
INSTANTIATE_TEST_SUITE_P(Edges, RunListClipping,
                         ::testing::Values(EdgeCase{10, 10, 16}, EdgeCase{0, -2, 8},
                                           EdgeCase{318, 198, 6}, EdgeCase{-30000, -30000, 0},
                                           EdgeCase{10, 199, 4}, EdgeCase{32000, 32000, 0}));

}  // namespace
