/*
 * Exercises the C-style stream calls on top of DOS files: text translation, buffering, positions,
 * modes and failures. A typical test writes raw bytes on the host, reads them through a stream, or
 * does the reverse, so translation shows up as a difference between the two sides. Two fixture
 * helpers cover whole files, one gathering lines until the end and one writing a text in a single
 * call. Positions are byte offsets in the file even in text mode, and the DOS handle under a
 * stream may stand elsewhere until a flush.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/machine/dos_test_support.h"

namespace machine {
namespace {

class DosStdio : public DosTest {
protected:
    // Every line Fgets gives with a buffer of `size`.
    std::vector<std::string> ReadLines(const char* name, const char* mode, int size = 256) {
        std::vector<std::string> lines;
        DosFile* f = Fopen(name, mode);
        // ASSERT_NE needs a function returning void, so a failed open is reported here and left by
        // the next line.
        EXPECT_NE(f, nullptr) << name;
        if (!f) return lines;
        // Filled with '#' rather than zeros, so a terminator that Fgets failed to write would not
        // be hidden.
        std::vector<char> buffer(size_t(size), '#');
        while (Fgets(buffer.data(), size, f)) lines.emplace_back(buffer.data());
        EXPECT_TRUE(Feof(f));
        Fclose(f);
        return lines;
    }
    void Write(const char* name, const char* mode, const std::string& text) {
        DosFile* f = Fopen(name, mode);
        ASSERT_NE(f, nullptr) << name << " " << mode;
        // The count is of the caller's bytes, not of the CRs added in text mode: "one\ntwo\n"
        // gives 8 though the file grows by 10.
        EXPECT_EQ(Fwrite(text.data(), 1, text.size(), f), text.size());
        EXPECT_EQ(Fclose(f), 0);
    }
};

using LineList = std::vector<std::string>;

TEST_F(DosStdio, TextReadsDropEveryCrAndEndAtTheFirstCtrlZ) {
    // The literal is split after \x1A because the 'a' of "after" would otherwise be taken as
    // another hex digit.
    WriteHostFile(Game("scene.txt"), "one\r\ntwo\r\r\nth\rree\r\n\x1A" "after\r\n");
    EXPECT_EQ(ReadLines("scene.txt", "r"), (LineList{"one\n", "two\n", "three\n"}));
    EXPECT_EQ(ReadLines("scene.txt", "rt"), (LineList{"one\n", "two\n", "three\n"}));
    EXPECT_EQ(ReadLines("scene.txt", "rb"),
              (LineList{"one\r\n", "two\r\r\n", "th\rree\r\n", "\x1A" "after\r\n"}));

    // The end mark holds for every read until a seek.
    DosFile* f = Fopen("scene.txt", "r");
    char bytes[64];
    // 4 + 4 + 6 characters remain once the CRs are dropped. The lines take 5 + 6 + 8 = 19 file
    // bytes, so the 1Ah is at offset 19.
    ASSERT_EQ(Fread(bytes, 1, sizeof bytes, f), 14u);
    EXPECT_EQ(std::string(bytes, 14), "one\ntwo\nthree\n");
    EXPECT_TRUE(Feof(f));
    EXPECT_EQ(Fgetc(f), EOF);
    EXPECT_EQ(Fseek(f, 20, SEEK_SET), 0);  // just past the 1Ah
    EXPECT_FALSE(Feof(f));
    EXPECT_EQ(Fgetc(f), 'a');
    Fclose(f);
}

TEST_F(DosStdio, FgetsStopsAfterLfOrAtSizeLessOneAndGivesNullAtTheEnd) {
    WriteHostFile(Game("lines.txt"), "abcdef\nxy\nlast");
    // Size 4 leaves room for three characters and the terminator. "abcdef" fills two buffers
    // exactly, so its LF comes back alone, and the last line ends without one.
    EXPECT_EQ(ReadLines("lines.txt", "r", 4), (LineList{"abc", "def", "\n", "xy\n", "las", "t"}));
    EXPECT_EQ(ReadLines("lines.txt", "r", 2), (LineList{"a", "b", "c", "d", "e", "f", "\n", "x", "y",
                                                 "\n", "l", "a", "s", "t"}));
    WriteHostFile(Game("empty.txt"), "");
    EXPECT_EQ(ReadLines("empty.txt", "r"), LineList{});
}

TEST_F(DosStdio, TextWritesTurnLfIntoCrLfAndBinaryWritesAreUntouched) {
    DosFile* f = Fopen("state.gam", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_GE(Fputs("SCORE\n", f), 0);
    // "LIVES 3\n" is 8 characters; the CR added in the file is not counted.
    EXPECT_EQ(Fprintf(f, "%s %d\n", "LIVES", 3), 8);
    EXPECT_EQ(Fputc('\n', f), '\n');
    EXPECT_EQ(Fputc('\r', f), '\r');
    Fclose(f);
    EXPECT_EQ(ReadHostFile(Game("state.gam")), "SCORE\r\nLIVES 3\r\n\r\n\r");

    Write("raw.bin", "wb", "a\nb\r\n\x1A");
    EXPECT_EQ(ReadHostFile(Game("raw.bin")), "a\nb\r\n\x1A");
    // What text mode wrote, text mode reads back as it was.
    Write("round.txt", "w", "one\ntwo\n");
    EXPECT_EQ(ReadLines("ROUND.TXT", "r"), (LineList{"one\n", "two\n"}));
}

TEST_F(DosStdio, AppendModesAddAtTheEndWhereverTheStreamWasMoved) {
    Write("log.txt", "a", "first\n");  // made when missing
    DosFile* f = Fopen("log.txt", "a+");
    ASSERT_NE(f, nullptr);
    char line[16];
    ASSERT_NE(Fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "first\n");
    // Moved to the start on purpose: without the append rule, "second" would overwrite "first".
    Fseek(f, 0, SEEK_SET);
    Fputs("second\n", f);
    Fclose(f);
    Write("log.txt", "ab", "third\n");
    EXPECT_EQ(ReadHostFile(Game("log.txt")), "first\r\nsecond\r\nthird\n");
}

TEST_F(DosStdio, UpdateModesWriteWhereTheStreamIsNotWhereTheReadAheadStopped) {
    WriteHostFile(Game("data.bin"), std::string(10000, '.'));
    DosFile* f = Fopen("data.bin", "r+b");
    ASSERT_NE(f, nullptr);
    char bytes[3];
    // The stream is at 3 although buffering may have taken the handle further. The write must land
    // at offset 3, with no seek between reading and writing.
    ASSERT_EQ(Fread(bytes, 1, 3, f), 3u);
    EXPECT_EQ(Fputc('X', f), 'X');
    EXPECT_EQ(Ftell(f), 4);
    EXPECT_EQ(Fgetc(f), '.');
    Fclose(f);
    std::string after = ReadHostFile(Game("data.bin"));
    // The byte is overwritten in place, so the length does not change.
    EXPECT_EQ(after.size(), 10000u);
    EXPECT_EQ(after.substr(0, 5), "...X.");

    // "w+" starts empty and reads back what it wrote.
    f = Fopen("new.txt", "w+");
    Fputs("hi\n", f);
    Fseek(f, 0, SEEK_SET);
    char line[8];
    EXPECT_STREQ(Fgets(line, sizeof line, f), "hi\n");
    Fclose(f);
}

TEST_F(DosStdio, TellAndSeekCountFileBytesInTextMode) {
    WriteHostFile(Game("cfg.txt"), "ab\r\ncd\r\nef\r\n");
    DosFile* f = Fopen("cfg.txt", "r");
    char line[16];
    Fgets(line, sizeof line, f);
    // "ab\r\n" is four bytes in the file but three characters in the buffer, and Ftell gives the
    // file's count.
    EXPECT_EQ(Ftell(f), 4);
    long second = Ftell(f);
    Fgets(line, sizeof line, f);
    EXPECT_EQ(Fseek(f, second, SEEK_SET), 0);
    EXPECT_STREQ(Fgets(line, sizeof line, f), "cd\n");
    // From 8, after the second line, back to 4, where "cd" starts. The seek from the end works
    // likewise: 12 - 4 = 8 is the start of "ef".
    EXPECT_EQ(Fseek(f, -4, SEEK_CUR), 0);
    EXPECT_STREQ(Fgets(line, sizeof line, f), "cd\n");
    EXPECT_EQ(Fseek(f, -4, SEEK_END), 0);
    EXPECT_STREQ(Fgets(line, sizeof line, f), "ef\n");
    EXPECT_EQ(Fseek(f, -100, SEEK_CUR), -1);  // before the start: refused, nothing moved
    EXPECT_EQ(Ftell(f), 12);
    EXPECT_EQ(Fseek(f, 0, 7), -1);
    Fclose(f);
}

TEST_F(DosStdio, BinaryReadsOfAnySizeGiveTheFileAsItIs) {
    std::string bytes;
    // The i / 256 term shifts the pattern from one 256-byte block to the next, so data from a
    // neighbouring block would not compare equal.
    for (int i = 0; i < 150000; ++i) bytes.push_back(char(i * 7 + i / 256));
    WriteHostFile(Game("movie.lib"), bytes);
    DosFile* f = Fopen("MOVIE.LIB", "rb");
    ASSERT_NE(f, nullptr);
    std::string got(bytes.size() + 10, '\0');
    size_t at = 0;
    // Small reads through the read-ahead, then large ones straight past it.
    for (size_t n : {1, 7, 4090, 20, 70000}) at += Fread(&got[at], 1, n, f);
    EXPECT_EQ(at, 74118u);
    EXPECT_FALSE(Feof(f));
    // 150000 - 74118 = 75882 bytes are left: 18970 items of 4, and 2 bytes over. Those two are not
    // counted but still reach the buffer, as the full comparison below needs.
    EXPECT_EQ(Fread(&got[at], 4, 20000, f), 18970u);  // whole items only
    EXPECT_TRUE(Feof(f));
    got.resize(bytes.size());
    EXPECT_EQ(got, bytes);
    Fclose(f);
}

TEST_F(DosStdio, BadModesMissingFilesAndWrongDirectionsFail) {
    WriteHostFile(Game("here.txt"), "x");
    std::filesystem::create_directory(Game("dir"));
    // The file exists, so only the mode can be the reason for these refusals.
    for (const char* mode : {"", "x", "rw", "r+q", "br"})
        EXPECT_EQ(Fopen("here.txt", mode), nullptr) << mode;
    EXPECT_EQ(Fopen("missing.txt", "r"), nullptr);
    EXPECT_EQ(Fopen("missing.txt", "r+"), nullptr);
    EXPECT_EQ(Fopen("dir", "r"), nullptr);
    EXPECT_EQ(Fopen("..\\here.txt", "w"), nullptr);

    DosFile* f = Fopen("here.txt", "r");
    // A call in the wrong direction returns its failure value and sets the stream's error flag;
    // the file stays as it was.
    EXPECT_EQ(Fputs("no", f), EOF);
    EXPECT_TRUE(Ferror(f));
    Fclose(f);
    f = Fopen("out.txt", "w");
    char c;
    EXPECT_EQ(Fread(&c, 1, 1, f), 0u);
    EXPECT_TRUE(Ferror(f));
    Fclose(f);
    EXPECT_EQ(ReadHostFile(Game("here.txt")), "x");
}

TEST_F(DosStdio, RemoveAndRenameWorkByDosName) {
    Write("a.tmp", "wb", "A");
    EXPECT_EQ(Rename("A.TMP", "B.TMP"), 0);
    EXPECT_EQ(ReadHostFile(Game("B.TMP")), "A");
    EXPECT_EQ(Rename("A.TMP", "C.TMP"), -1);
    // Found in lower case although the rename stored it as "B.TMP".
    EXPECT_EQ(Remove("b.tmp"), 0);
    EXPECT_FALSE(HostFileExists(Game("B.TMP")));
    EXPECT_EQ(Remove("b.tmp"), -1);
}

TEST_F(DosStdio, FilenoGivesTheDosHandleAtTheStreamsPosition) {
    WriteHostFile(Game("lib.dat"), "HEADERpayload");
    DosFile* f = Fopen("lib.dat", "rb");
    char header[6];
    ASSERT_EQ(Fread(header, 1, 6, f), 6u);
    ASSERT_EQ(Fflush(f), 0);  // the handle stands where the stream does
    uint16_t done = 0;
    // Reads from offset 6 through the handle itself, so the 7 bytes up to the end of the 13-byte
    // file arrive in machine memory.
    ASSERT_EQ(DosRead(Fileno(f), FarPtr{0x4000, 0}, 7, &done), 0);
    EXPECT_EQ(done, 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(HostPtr(FarPtr{0x4000, 0})), 7), "payload");
    Fclose(f);
}

}  // namespace
}  // namespace machine
