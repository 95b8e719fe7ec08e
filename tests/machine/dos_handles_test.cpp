/*
 * Calls the DOS file and clock services as a program does, through interrupt 21h with values in
 * registers. Names and data lie in machine memory at fixed addresses, while the files are real
 * ones in the host's game directory, so each side can check the other. A failed call sets carry
 * and puts the error code in AX, where a good one has its handle or byte count. Many checks
 * therefore look at AX alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/machine/dos_test_support.h"

namespace machine {
namespace {

constexpr FarPtr kName{0x2000, 0x0000};   // where the tests put ASCIIZ names
constexpr FarPtr kName2{0x2000, 0x0100};
constexpr FarPtr kData{0x3000, 0x0010};   // where reads land and writes come from

class DosHandles : public DosTest {
protected:
    // Takes the registers by value and returns the changed copy, so a caller can use its own set
    // again for a second call, as the rename and delete tests do.
    Regs Call(uint8_t ah, Regs r = {}) {
        r.set_ah(ah);
        Int86(0x21, r);
        return r;
    }
    // The access code goes in AL: 0 reads, 1 writes and 2 does both.
    Regs OpenByName(const std::string& name, uint8_t access) {
        PutName(kName, name);
        Regs r;
        r.set_al(access);
        r.ds = kName.seg;
        r.dx = kName.off;
        return Call(0x3D, r);
    }
    Regs CreateByName(const std::string& name) {
        PutName(kName, name);
        Regs r;
        r.ds = kName.seg;
        r.dx = kName.off;
        return Call(0x3C, r);
    }
    // Serves both read (3Fh) and write (40h), which take handle, count and address in the same
    // registers.
    Regs Transfer(uint8_t ah, uint16_t handle, uint16_t count, FarPtr at = kData) {
        Regs r;
        r.bx = handle;
        r.cx = count;
        r.ds = at.seg;
        r.dx = at.off;
        return Call(ah, r);
    }
    // The 32-bit offset is split over CX and DX. A negative one is passed as its two's complement:
    // -5 is 0xFFFFFFFB, so CX = 0xFFFF and DX = 0xFFFB. Whence 0 counts from the start, 1 from the
    // position and 2 from the end.
    Regs SeekBy(uint16_t handle, uint32_t offset, uint8_t whence) {
        Regs r;
        r.set_al(whence);
        r.bx = handle;
        r.cx = uint16_t(offset >> 16);
        r.dx = uint16_t(offset);
        return Call(0x42, r);
    }
    std::string Memory(FarPtr at, size_t n) {
        std::string s(n, '\0');
        machine_.mem().CopyOut(s.data(), at.Linear(), n);
        return s;
    }
};

TEST_F(DosHandles, ReadGoesIntoMachineMemoryAtDsDx) {
    WriteHostFile(Game("movie.lib"), "0123456789abcdef");
    // The host file has a lower-case name: DOS names match whatever their case.
    Regs open = OpenByName("MOVIE.LIB", 0);
    ASSERT_FALSE(open.carry);
    uint16_t h = open.ax;
    EXPECT_GE(h, 5);

    Regs r = Transfer(0x3F, h, 10);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 10);
    EXPECT_EQ(Memory(kData, 10), "0123456789");
    // Only 6 bytes are left, so the read is short and AX tells how many came. It goes to another
    // address so that bytes of the first read cannot pass for these.
    r = Transfer(0x3F, h, 100, FarPtr{0x3000, 0x0100});
    EXPECT_EQ(r.ax, 6);
    EXPECT_EQ(Memory(FarPtr{0x3000, 0x0100}, 6), "abcdef");
    EXPECT_EQ(Transfer(0x3F, h, 100).ax, 0);  // at the end
    EXPECT_FALSE(Call(0x3E, Regs{.bx = h}).carry);
    EXPECT_EQ(Transfer(0x3F, h, 1).ax, kDosBadHandle);
}

TEST_F(DosHandles, ReadPastTheTopOfMemoryWrapsToTheBottom) {
    WriteHostFile(Game("wrap.bin"), "ABCDEFGH");
    uint16_t h = OpenByName("wrap.bin", 0).ax;
    // FFFF:000C is linear 0xFFFFC. The fifth byte would land at 0x100000, which 20 address bits
    // turn into 0.
    Regs r = Transfer(0x3F, h, 8, FarPtr{0xFFFF, 0x000C});  // 4 bytes below 1 MiB
    EXPECT_EQ(r.ax, 8);
    EXPECT_EQ(Memory(FarPtr{0xFFFF, 0x000C}, 4), "ABCD");
    EXPECT_EQ(Memory(FarPtr{0, 0}, 4), "EFGH");
}

TEST_F(DosHandles, SeekTakesCxDxAndAnswersInDxAx) {
    // Longer than 64 KB, so positions need DX as well: 0x10002 comes back as DX = 1 and AX = 2.
    std::string bytes(0x12345, 'x');
    bytes[0x10002] = 'Q';
    WriteHostFile(Game("big.bin"), bytes);
    uint16_t h = OpenByName("big.bin", 0).ax;

    Regs r = SeekBy(h, 0x10002, 0);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(r.dx, 1);
    EXPECT_EQ(r.ax, 2);
    Transfer(0x3F, h, 1);
    EXPECT_EQ(Memory(kData, 1), "Q");

    r = SeekBy(h, uint32_t(-5), 2);  // CX:DX is signed from the end
    EXPECT_EQ((uint32_t(r.dx) << 16) | r.ax, 0x12345u - 5);
    // From 0x12340 this would end below zero. The next call moves by 0 and so reads the position
    // without changing it.
    r = SeekBy(h, uint32_t(-0x20000), 1);
    EXPECT_TRUE(r.carry);  // before the start
    r = SeekBy(h, 0, 1);   // and the refusal left the position alone
    EXPECT_EQ((uint32_t(r.dx) << 16) | r.ax, 0x12345u - 5);
    EXPECT_EQ(SeekBy(h, 0, 3).ax, kDosInvalidFunction);
}

TEST_F(DosHandles, CreateWriteDeleteAndRenameByName) {
    // Longer than the 8 bytes written below, so an end of the old text would show if the create
    // did not empty the file.
    WriteHostFile(Game("state.gam"), "old contents that are longer");
    Regs c = CreateByName("STATE.GAM");
    ASSERT_FALSE(c.carry);
    machine_.mem().CopyIn(kData.Linear(), "SCORE 10", 8);
    Regs w = Transfer(0x40, c.ax, 8);
    EXPECT_FALSE(w.carry);
    EXPECT_EQ(w.ax, 8);
    Call(0x3E, Regs{.bx = c.ax});
    EXPECT_EQ(ReadHostFile(Game("state.gam")), "SCORE 10");  // truncated, then written

    PutName(kName, "state.gam");
    PutName(kName2, "saved.gam");
    // The old name is at DS:DX and the new one at ES:DI.
    Regs ren{.di = kName2.off, .ds = kName.seg, .es = kName2.seg};
    ren.dx = kName.off;
    EXPECT_FALSE(Call(0x56, ren).carry);
    EXPECT_EQ(ReadHostFile(Game("saved.gam")), "SCORE 10");
    EXPECT_FALSE(HostFileExists(Game("state.gam")));

    // Renaming onto an existing file is refused, as DOS does.
    WriteHostFile(Game("other.gam"), "x");
    // Only the old name changes. The registers still point at saved.gam as the new name, and that
    // file exists by now.
    PutName(kName, "OTHER.GAM");
    EXPECT_EQ(Call(0x56, ren).ax, kDosAccessDenied);

    Regs del{.ds = kName2.seg};
    del.dx = kName2.off;
    EXPECT_FALSE(Call(0x41, del).carry);
    EXPECT_FALSE(HostFileExists(Game("saved.gam")));
    EXPECT_EQ(Call(0x41, del).ax, kDosFileNotFound);
}

TEST_F(DosHandles, WriteOfZeroBytesCutsTheFileAtThePosition) {
    WriteHostFile(Game("cut.bin"), "0123456789");
    uint16_t h = OpenByName("cut.bin", 2).ax;
    // The cut falls at the position and not at the start: four bytes stay.
    SeekBy(h, 4, 0);
    EXPECT_FALSE(Transfer(0x40, h, 0).carry);
    Call(0x3E, Regs{.bx = h});
    EXPECT_EQ(ReadHostFile(Game("cut.bin")), "0123");
}

TEST_F(DosHandles, AccessModesAndOpenErrors) {
    WriteHostFile(Game("data.bin"), "abc");
    uint16_t ro = OpenByName("data.bin", 0).ax;
    EXPECT_EQ(Transfer(0x40, ro, 1).ax, kDosAccessDenied);
    uint16_t wo = OpenByName("data.bin", 1).ax;
    EXPECT_EQ(Transfer(0x3F, wo, 1).ax, kDosAccessDenied);
    EXPECT_FALSE(Transfer(0x40, wo, 1).carry);
    // The sharing bits (4-6) do not matter; an access code above 2 does.
    EXPECT_FALSE(OpenByName("data.bin", 0x40).carry);
    EXPECT_EQ(OpenByName("data.bin", 3).ax, kDosInvalidAccess);

    std::filesystem::create_directory(Game("movies"));
    struct Case {
        const char* name;
        uint16_t error;
    } const kCases[] = {
        {"missing.bin", kDosFileNotFound},
        {"nodir\\missing.bin", kDosPathNotFound},
        {"movies", kDosAccessDenied},  // a directory is no file
    };
    // A missing last name and a missing directory on the way to it give different errors.
    for (const Case& c : kCases) {
        Regs r = OpenByName(c.name, 0);
        EXPECT_TRUE(r.carry) << c.name;
        EXPECT_EQ(r.ax, c.error) << c.name;
    }
    EXPECT_EQ(CreateByName("nodir\\new.bin").ax, kDosPathNotFound);
}

TEST_F(DosHandles, OpenFilesRunOutAtTwentyHandles) {
    WriteHostFile(Game("a.txt"), "a");
    std::vector<uint16_t> handles;
    for (;;) {
        Regs r = OpenByName("a.txt", 0);
        if (r.carry) {
            EXPECT_EQ(r.ax, kDosTooManyFiles);
            break;
        }
        handles.push_back(r.ax);
        // Ends the test if the limit never comes, as the loop has no other way out.
        ASSERT_LT(handles.size(), 100u);
    }
    // 0-4 are the standard devices; files get 5 to 19.
    ASSERT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.front(), 5);
    EXPECT_EQ(handles.back(), 19);
    EXPECT_EQ(CreateByName("b.txt").ax, kDosTooManyFiles);

    // A closed handle is the next one given out.
    Call(0x3E, Regs{.bx = 9});
    // All other handles are still open, so 9 is the only one free.
    EXPECT_EQ(OpenByName("a.txt", 0).ax, 9);
}

TEST_F(DosHandles, StandardOutputAndErrorHandlesReachTheProcessStreams) {
    machine_.mem().CopyIn(kData.Linear(), "to out\n", 7);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Transfer(0x40, 1, 7).ax, 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to out\n");

    machine_.mem().CopyIn(kData.Linear(), "to err\n", 7);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Transfer(0x40, 2, 7).ax, 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to err\n");

    // Handles 0 to 4 work without an open: 4 is the printer and 0 the standard input. A read with
    // nothing waiting gives 0 bytes and does not block.
    EXPECT_EQ(Transfer(0x40, 4, 7).ax, 7);  // the printer takes it all
    EXPECT_EQ(Transfer(0x3F, 0, 7).ax, 0);  // no input waits
}

TEST_F(DosHandles, VersionIsDosFive) {
    // DOS puts the major version in AL and the minor one in AH.
    Regs r = Call(0x30);
    EXPECT_EQ(r.al(), 5);
    EXPECT_EQ(r.ah(), 0);
}

TEST_F(DosHandles, ClockRunsWithVirtualTimeFromTheTimeItWasSet) {
    // Saturday 2 March 1996, 23:59:30.
    dos().SetTimeOfDay(825811170);
    // 45.25 seconds after 23:59:30 is 00:00:15.25 on the next day, so date, weekday and time must
    // all roll over.
    machine_.AdvanceTo(machine_.Now() + 45 * kSecond + 250 * kMillisecond);
    // Whole seconds since 1970: the quarter second is dropped here and shows only as 25 hundredths
    // in DL below.
    EXPECT_EQ(DosTime(), 825811170u + 45);

    Regs date = Call(0x2A);
    EXPECT_EQ(date.cx, 1996);
    EXPECT_EQ(date.dh(), 3);
    EXPECT_EQ(date.dl(), 3);  // past midnight
    EXPECT_EQ(date.al(), 0);  // Sunday
    Regs time = Call(0x2C);
    EXPECT_EQ(time.ch(), 0);
    EXPECT_EQ(time.cl(), 0);
    EXPECT_EQ(time.dh(), 15);
    EXPECT_EQ(time.dl(), 25);
}

TEST(DosClock, StartsAtTheSameTimeInEveryFastRun) {
    // Each machine is a temporary that is gone at the end of its statement, so the two never exist
    // together. Equal times mean that a fast run does not start from the host's clock.
    uint32_t first = Machine({TimeMode::kFast}).dos().TimeOfDay();
    uint32_t second = Machine({TimeMode::kFast}).dos().TimeOfDay();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace machine
