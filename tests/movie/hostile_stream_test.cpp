// Movie, library and buffer files with random damage: the player refuses them or plays what
// it can and ends; it never hangs and never writes outside its window or its buffers.
#include <random>

#include "movie/movie_window.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"
#include "movie_fixture.h"

namespace movie_test {
namespace {

constexpr int kVariants = 150;

Bytes Damaged(const Bytes& good, std::mt19937& random) {
    Bytes bytes = good;
    int damage = int(random() % 6) + 1;
    for (int i = 0; i < damage; ++i) bytes[random() % bytes.size()] = uint8_t(random());
    if (random() % 3 == 0) bytes.resize(random() % bytes.size());
    return bytes;
}

// Plays the movie to its end with every frame due at once; false when it does not end.
bool PlaysToAnEnd(int32_t* shown, int32_t* left) {
    for (int step = 0; step < 20000; ++step) {
        MovieNextDue = 0;
        if (MovieCall(kMovieStep, nullptr, 56, 32, shown, left, 0) != kMovieOk) return true;
    }
    return false;
}

// The screen outside the movie window, and the memory above the ring's slack.
struct Guards {
    Bytes screen;
    Bytes afterRing;
    static Guards Take() {
        const uint8_t* vga = machine::HostPtr(machine::FarPtr{0xA000, 0});
        Bytes screen(vga, vga + 64000);
        uint32_t first = uint32_t(MovieWindow.segment) * 16 + MovieWindow.offset - 0xA0000;
        for (uint32_t row = 0; row < MovieWindow.height; ++row)
            std::fill_n(screen.begin() + first + row * 320, MovieWindow.width, 0);
        const uint8_t* after = machine::HostPtr(::stream.bufferEnd + ::stream.slackSize + 1);
        return Guards{screen, Bytes(after, after + 256)};
    }
    friend bool operator==(const Guards&, const Guards&) = default;
};

class HostileStreamTest : public MovieTest {};

TEST_F(HostileStreamTest, DamagedMovieFilesAreRefusedOrPlayedToAnEnd) {
    std::mt19937 random(1234);
    Bytes good = RawMovie(16, 16, 6);
    for (int v = 0; v < kVariants; ++v) {
        FreshPc pc(dir_.path().string());
        Write("scene1.mm", Damaged(good, random));
        if (Init("scene1.mm") != kMovieOk) continue;
        Guards before = Guards::Take();
        int32_t shown = 0, left = 0;
        if (MovieCall(kMovieOpen, "scene1.mm", 56, 32, &shown, &left, 0) == kMovieOk) {
            EXPECT_TRUE(PlaysToAnEnd(&shown, &left)) << "variant " << v;
        }
        EXPECT_TRUE(Guards::Take() == before) << "variant " << v;
    }
}

TEST_F(HostileStreamTest, DamagedLibrariesAndBufferFilesAreRefusedOrPlayedToAnEnd) {
    std::mt19937 random(99);
    std::vector<LibraryMovie> movies = {{"scene1.mm", RawMovie(16, 16, 3)},
                                        {"scene2.mm", RawMovie(16, 16, 4)}};
    Bytes library = BuildLibrary(movies);
    Bytes buffer = BuildBufferFile(movies, 900);
    for (int v = 0; v < kVariants; ++v) {
        FreshPc pc(dir_.path().string());
        bool damageBuffer = v % 2 == 1;
        Write("movies.lib", damageBuffer ? library : Damaged(library, random));
        Write("movies.buf", damageBuffer ? Damaged(buffer, random) : buffer);
        if (Init("movies.lib", "movies.buf", 56, 32) != kMovieOk) continue;
        Guards before = Guards::Take();
        for (const char* scene : {"scene2.mm", "@", "@", "@"}) {
            int32_t shown = 0, left = 0;
            if (MovieCall(kMovieOpen, scene, 56, 32, &shown, &left, 0) == kMovieOk) {
                EXPECT_TRUE(PlaysToAnEnd(&shown, &left)) << "variant " << v << " " << scene;
            }
        }
        EXPECT_TRUE(Guards::Take() == before) << "variant " << v;
    }
}

}  // namespace
}  // namespace movie_test
