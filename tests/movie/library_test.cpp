/*
 * Writes small libraries, some with a buffer file, and tells by the first pixel on the screen
 * which movie the player opened. Bytes 2 to 5 of a library give the directory's offset; the
 * directory is a size word followed by 17-byte entries that lead to the movies' records. Init has
 * to succeed before a movie can be opened and stepped. The player's state is global, so tests that
 * loop over several cases give each its own FreshPc, which stops the player at the end.
 */
#include "movie/movie_file.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"
#include "movie_fixture.h"

namespace movie_test {
namespace {

// Three movies whose frames tell them apart: movie i fills its 16 x 16 frame with i + 1.
std::vector<LibraryMovie> ThreeMovies() {
    std::vector<LibraryMovie> movies;
    const char* names[] = {"scene1.mm", "scene28.mm", "scen227a.mm"};
    for (int i = 0; i < 3; ++i) {
        MovieHeaderFields header;
        header.frameCount = 2;
        header.width = 16;
        header.height = 16;
        header.types = {2};
        Bytes stream;
        AppendChunk(stream, 0, HeaderChunkData(header));
        // The first frame holds i + 1 and the second i + 101, so scene28.mm shows 2 and then 102.
        AppendChunk(stream, 2, Bytes(256, uint8_t(i + 1)));
        AppendChunk(stream, 2, Bytes(256, uint8_t(i + 101)));
        movies.push_back({names[i], stream});
    }
    return movies;
}

class LibraryTest : public MovieTest {
protected:
    // The first pixel of the window once the movie is open: which movie it is.
    int OpenedMovie(const char* name) {
        int16_t result = Open(name);
        // A failed open returns its result code in place of the pixel, so a test can expect
        // either.
        if (result != kMovieOk) return result;
        // The 16 rows end at the screen's bottom: 200 - 16 = 184.
        return machine::PeekB(machine::FarPtr{0xA000, 184 * 320});
    }
    int16_t InitLibrary(const char* buffer = nullptr) { return Init("movies.lib", buffer, 0, 0); }
};

TEST_F(LibraryTest, NamesAreFoundWithoutRegardToCase) {
    Write("movies.lib", BuildLibrary(ThreeMovies()));
    ASSERT_EQ(InitLibrary(), kMovieOk);
    EXPECT_EQ(OpenedMovie("SCENE28.MM"), 2);
    EXPECT_EQ(OpenedMovie("scen227a.mm"), 3);
    EXPECT_EQ(OpenedMovie("Scene1.mm"), 1);
    EXPECT_EQ(OpenedMovie("scene2.mm"), kMovieNotFound);
    // One character too many and one too few: comparing just the common prefix would accept both.
    EXPECT_EQ(OpenedMovie("scene28.mmx"), kMovieNotFound);
    EXPECT_EQ(OpenedMovie("scene28.m"), kMovieNotFound);
}

TEST_F(LibraryTest, AtNamesOpenTheEntriesInDirectoryOrder) {
    Write("movies.lib", BuildLibrary(ThreeMovies()));
    ASSERT_EQ(InitLibrary(), kMovieOk);
    // A name starting with @ takes the next entry, whatever follows the @.
    EXPECT_EQ(OpenedMovie("@"), 1);
    EXPECT_EQ(OpenedMovie("@anything"), 2);
    EXPECT_EQ(OpenedMovie("scene1.mm"), 1);  // plain names leave the counter alone
    EXPECT_EQ(OpenedMovie("@"), 3);
    EXPECT_EQ(OpenedMovie("@"), kMovieNotFound);  // the terminating entry
    EXPECT_EQ(OpenedMovie("@"), kMovieNotFound);  // past the directory's end
}

TEST_F(LibraryTest, MovieInALibraryPlaysToItsRecordsEnd) {
    Write("movies.lib", BuildLibrary(ThreeMovies()));
    ASSERT_EQ(InitLibrary(), kMovieOk);
    EXPECT_EQ(OpenedMovie("scene28.mm"), 2);
    ASSERT_EQ(StepToNextFrame(), kMovieOk);
    EXPECT_EQ(machine::PeekB(machine::FarPtr{0xA000, 184 * 320}), 102);
    // The next record's frames are never read as this movie's.
    EXPECT_EQ(StepToNextFrame(), kMovieEnded);
    EXPECT_EQ(framesShown_, 2);
}

TEST_F(LibraryTest, BufferFileStartsEachMovieWithTheSameFrames) {
    std::vector<LibraryMovie> movies = ThreeMovies();
    Write("movies.lib", BuildLibrary(movies));
    // The two frame chunks alone take 2 x (6 + 256) = 524 bytes, so at 300 the rest has to come
    // from the library.
    for (uint32_t bytes : {0u, 20u, 300u, 1000u}) {
        Write("movies.buf", BuildBufferFile(movies, bytes));
        FreshPc pc(dir_.path().string());
        ASSERT_EQ(InitLibrary("movies.buf"), kMovieOk) << bytes;
        EXPECT_EQ(OpenedMovie("scene28.mm"), 2) << bytes;
        ASSERT_EQ(StepToNextFrame(), kMovieOk) << bytes;
        EXPECT_EQ(machine::PeekB(machine::FarPtr{0xA000, 184 * 320}), 102) << bytes;
        EXPECT_EQ(StepToNextFrame(), kMovieEnded) << bytes;
    }
}

TEST_F(LibraryTest, DirectoryWithoutItsEmptyEntryStopsAtItsSize) {
    Bytes library = BuildLibrary(ThreeMovies());
    // Drop the terminating entry: the directory's size word says two entries fewer bytes.
    uint32_t directory = library[2] | library[3] << 8 | library[4] << 16 | library[5] << 24;
    // Three entries take 51 bytes; setting the low byte is enough because even four, 68 bytes,
    // leave the high byte zero.
    library[directory] = uint8_t(3 * 17);
    // The directory closes the file, so cutting 17 bytes removes exactly its last entry.
    library.resize(library.size() - 17);
    Write("movies.lib", library);
    ASSERT_EQ(InitLibrary(), kMovieOk);
    EXPECT_EQ(OpenedMovie("nothere.mm"), kMovieNotFound);
    EXPECT_EQ(OpenedMovie("@"), 1);
    EXPECT_EQ(OpenedMovie("@"), 2);
    EXPECT_EQ(OpenedMovie("@"), 3);
    EXPECT_EQ(OpenedMovie("@"), kMovieNotFound);
}

TEST_F(LibraryTest, CorruptLibrariesAndBufferFilesGiveTheirResultCodes) {
    std::vector<LibraryMovie> movies = ThreeMovies();
    Bytes good = BuildLibrary(movies);
    uint32_t directory = good[2] | good[3] << 8 | good[4] << 16 | good[5] << 24;
    // Takes the 17-byte terminating entry and 3 bytes of the one before, while the size word still
    // counts them.
    Bytes shortDirectory(good.begin(), good.end() - 20);
    Bytes lostDirectory = good;
    lostDirectory[2] = 0xF0;  // directory offset past the end
    lostDirectory[5] = 0x0F;
    Bytes badRecord = good;
    // 2 + 17 steps over the size word and scene1's entry; two offset bytes suffice while the
    // record lies below 64 KiB.
    uint32_t record = good[directory + 2 + 17] | good[directory + 3 + 17] << 8;
    badRecord[record + 4] = 9;  // scene28's stream starts with no header chunk
    Bytes buffer = BuildBufferFile(movies, 300);
    // Ten bytes end inside the second of three 6-byte table entries.
    Bytes shortTable(buffer.begin(), buffer.begin() + 10);
    Bytes bufferedTooLittle = buffer;
    // A table entry keeps the copy's length in its last two bytes; 4 is less than even a chunk's
    // own 6-byte header.
    bufferedTooLittle[6 + 4] = 4;  // scene28's copy claims less than its header chunk
    bufferedTooLittle[6 + 5] = 0;

    struct Case {
        const char* what;
        Bytes library;
        Bytes bufferFile;
        int16_t init;
        int16_t open;
    };
    const Case cases[] = {
        {"directory cut short", shortDirectory, {}, kMovieBadHeader, 0},
        {"directory offset past the end", lostDirectory, {}, kMovieBadHeader, 0},
        {"record without a header chunk", badRecord, {}, kMovieOk, kMovieBadHeader},
        {"buffer table cut short", good, shortTable, kMovieBadHeader, 0},
        {"buffered part shorter than the header", good, bufferedTooLittle, kMovieOk,
         kMovieBadHeader},
    };
    for (const Case& c : cases) {
        FreshPc pc(dir_.path().string());
        Write("movies.lib", c.library);
        if (!c.bufferFile.empty()) Write("movies.buf", c.bufferFile);
        ASSERT_EQ(InitLibrary(c.bufferFile.empty() ? nullptr : "movies.buf"), c.init) << c.what;
        if (c.init != kMovieOk) continue;
        EXPECT_EQ(Open("scene28.mm"), c.open) << c.what;
        EXPECT_EQ(player.movieHandle, nullptr) << c.what;  // given up with the movie
        EXPECT_EQ(Step(), kMovieEnded) << c.what;
    }
}

}  // namespace
}  // namespace movie_test
