/*
 * Builds the complete file set of one of two small sample games in memory and returns it as names
 * with bytes. SampleGame picks a screen layout and a demo by number, then makes the scene script
 * and one film per scene for the same film window. AssetFiles adds the sounds, the sprites and the
 * background, drawn from that layout. The configuration names the library and the scene file, so
 * those names must agree with the ones the files are stored under.
 */
#include "tools/sample_game.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tools/asset_encoder.h"
#include "tools/canvas.h"
#include "tools/demo_film.h"
#include "tools/demo_script.h"

namespace {

PalettePart BackgroundPalette() {
    std::vector<uint8_t> all = SamplePalette();
    // Takes entries 16 to 254, 239 colours or 717 bytes; the 16 in front tells where they start.
    // Entries 0 to 15 and 255 are left out.
    return {16, std::vector<uint8_t>(all.begin() + 16 * 3, all.begin() + 255 * 3)};
}

// Both corners belong to the rectangle: 0, 0, 319, 199 is the whole screen.
struct Rect {
    int x1, y1, x2, y2;
};
struct MenuItem {
    Rect rect;
    const char* label;
};

// What differs between the two games' screens.
struct SampleLayout {
    const char* configName;
    // Held as a corner with width and height, unlike the Rects, so Background subtracts 1 to get
    // its last column and row.
    FilmWindow film;
    Rect menuIcon;
    std::vector<MenuItem> items;  // where the menu's rectangles are
};

// SampleGame indexes this with the game's number less one, so the order of the two entries
// matters.
const SampleLayout kLayouts[] = {
    {"DUSKRA.CFG",
     {56, 8, 256, 160},
     {12, 172, 61, 191},
     {{{138, 96, 194, 107}, "GO ON"},
      {{227, 96, 283, 107}, "EXIT"},
      {{138, 78, 194, 89}, "NEW"},
      {{227, 59, 283, 72}, "SAVE"},
      {{227, 78, 283, 89}, "LOAD"},
      {{138, 59, 194, 72}, "INTRO"},
      {{66, 52, 92, 78}, "1"},
      {{66, 83, 92, 112}, "2"},
      {{66, 114, 98, 138}, "3"}}},
    {"DUSKRA2.CFG",
     {11, 12, 296, 176},
     {12, 170, 56, 199},
     {{{47, 160, 141, 199}, "GO ON"},
      {{236, 21, 290, 44}, "EXIT"},
      {{47, 22, 100, 43}, "NEW"},
      {{47, 64, 100, 84}, "SAVE"},
      {{47, 110, 123, 134}, "LOAD"},
      {{173, 88, 242, 112}, "1"},
      {{188, 120, 242, 147}, "2"},
      {{184, 157, 242, 199}, "3"}}},
};

// The background: panels around the film and, where the film will be, the menu picture with
// each item labelled inside its rectangle.
Bytes Background(const SampleLayout& layout) {
    Canvas screen(320, 200, kDarkGrey);
    screen.Fill(0, 0, 319, 199, kBrown);
    const Rect& icon = layout.menuIcon;
    screen.Fill(icon.x1, icon.y1, icon.x2, icon.y2, kSand);
    screen.Text((icon.x1 + icon.x2) / 2 - 16, (icon.y1 + icon.y2) / 2 - 3, "MENU", kBlack);
    const FilmWindow& film = layout.film;
    // The film's panel goes down before the items, whose rectangles overlap it and would be
    // covered otherwise.
    screen.Fill(film.x, film.y, film.x + film.width - 1, film.y + film.height - 1, kDarkRed);
    for (const MenuItem& item : layout.items) {
        const Rect& r = item.rect;
        screen.Fill(r.x1, r.y1, r.x2, r.y2, kSand);
        screen.Frame(r.x1, r.y1, r.x2, r.y2, kYellow);
        // Centres the label at 8 pixels a letter, so half its width is 4 a letter: "EXIT" between
        // 227 and 283 has its middle at 255 and starts at 239.
        int textX = (r.x1 + r.x2) / 2 - int(std::strlen(item.label)) * 4;
        screen.Text(textX, (r.y1 + r.y2) / 2 - 3, item.label, kBlack);
    }
    return EncodeBackground(BackgroundPalette(), screen.Picture());
}

// The parts scale with the size. At 12 x 20 the hat covers columns 3 to 8 of rows 0 to 3, the face
// columns 4 to 7 of rows 4 to 6, and the body the full width of rows 7 to 19.
IndexedPicture Figure(int width, int height, uint8_t body, uint8_t hat) {
    Canvas c(width, height, kClear);
    c.Fill(width / 4, 0, width - width / 4 - 1, height / 6, hat);
    c.Fill(width / 3, height / 6 + 1, width - width / 3 - 1, height / 3, kSkin);
    c.Fill(0, height / 3 + 1, width - 1, height - 1, body);
    return c.Picture();
}

Bytes Pictures(const std::vector<IndexedPicture>& frames) { return EncodeAni({}, frames, kClear); }

IndexedPicture Digit(int d) {
    Canvas c(6, 8, kClear);
    char text[2] = {char('0' + d), 0};
    // The glyph is drawn 8 pixels wide and columns 1 to 6 are kept, which makes the 6-pixel digit.
    // `d` must be 0 to 9 to give a digit character.
    Canvas glyph(8, 8, kClear);
    glyph.Text(0, 0, text, kYellow);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            c.pixels[size_t(y) * 6 + x] = glyph.pixels[size_t(y) * 8 + x + 1];
    return c.Picture();
}

std::vector<SampleFile> AssetFiles(int game, const SampleLayout& layout) {
    std::vector<SampleFile> files;
    // Short tones and noises, 8-bit unsigned at the card's rate.
    auto tone = [](int length, int period) {
        Bytes s(static_cast<size_t>(length));
        // A square wave around the middle value 128, 72 below and then 72 above. `period` is half
        // a wave: 3 gives three samples of 56, then three of 200.
        for (int i = 0; i < length; ++i) s[size_t(i)] = uint8_t(i / period % 2 ? 200 : 56);
        return EncodeSound(s);
    };
    const struct {
        const char* name;
        int length, period;
    } kSounds[] = {{"blow.8b", 1500, 3},    {"empty.8b", 400, 20},   {"saved.8b", 3000, 12},
                   {"loaded.8b", 3000, 8},  {"skull.8b", 4000, 30},  {"deputy.8b", 2000, 10},
                   {"sheriff.8b", 2000, 7}, {"marshall.8b", 2000, 5}};
    for (const auto& s : kSounds) files.push_back({s.name, tone(s.length, s.period)});

    // The gun cursor: a cross-hair, its recoil growing and shrinking, and the panel shapes.
    std::vector<IndexedPicture> gun;
    for (int k = 0; k < 11; ++k) {
        Canvas c(11, 11, kClear);
        uint8_t colour = k == 9 ? kGrey : k >= 6 ? kYellow : kWhite;
        // For pictures 1 to 5 the arms reach 5, 4, 3, 4 and 5 pixels; the others keep 5. The
        // colour is white up to picture 5, grey for 9 and yellow for 6, 7, 8 and 10.
        int reach = k >= 1 && k <= 5 ? 5 - (k > 3 ? 5 - k : k - 1) : 5;
        c.Fill(5, 5 - reach, 5, 5 + reach, colour);
        c.Fill(5 - reach, 5, 5 + reach, 5, colour);
        if (k == 8 || k == 10) c.Frame(2, 2, 8, 8, colour);
        gun.push_back(c.Picture());
    }
    files.push_back({"gun.ani", Pictures(gun)});
    Canvas shell(6, 20, kClear), spent(6, 20, kClear);
    shell.Fill(1, 0, 4, 5, kYellow);
    shell.Fill(0, 6, 5, 19, kBrown);
    // The spent picture is an outline without the yellow top, in the same 6 x 20 size as the full
    // one.
    spent.Frame(0, 6, 5, 19, kDarkGrey);
    files.push_back({"bullet.ani", Pictures({shell.Picture(), spent.Picture()})});
    files.push_back({"hat.ani", Pictures({Figure(12, 20, kYellow, kBlack),
                                          Figure(12, 20, kDarkGrey, kDarkGrey)})});
    Canvas draw(40, 10, kClear), holster(40, 10, kClear);
    holster.Fill(0, 0, 39, 9, kDarkRed);
    holster.Text(4, 1, "WAIT", kWhite);
    draw.Fill(0, 0, 39, 9, kGreen);
    draw.Text(4, 1, "DRAW", kWhite);
    // The order counts: "WAIT" is the first picture and "DRAW" the second.
    files.push_back({"shootout.ani", Pictures({holster.Picture(), draw.Picture()})});
    Canvas knife(16, 5, kClear);
    knife.Fill(0, 2, 4, 2, kBrown);
    knife.Fill(5, 1, 15, 3, kGrey);
    files.push_back({"knife.ani", Pictures({knife.Picture()})});
    Canvas hole(4, 4, kClear);
    // Two crossed bars leave the four corner pixels clear, which rounds the hole.
    hole.Fill(1, 0, 2, 3, kBlack);
    hole.Fill(0, 1, 3, 2, kBlack);
    files.push_back({"hole.ani", Pictures({hole.Picture()})});
    // The first game's digit pictures run 1 to 9, then 0; the second game's 0 to 9.
    std::vector<IndexedPicture> digits;
    for (int i = 0; i < 10; ++i) digits.push_back(Digit(game == 1 ? (i + 1) % 10 : i));
    files.push_back({"numbers.ani", Pictures(digits)});
    files.push_back({"backgrnd.vga", Background(layout)});
    return files;
}

}  // namespace

std::vector<SampleFile> SampleGame(int game) {
    // Must come before the layout table is indexed, since another number would read outside it.
    if (game != 1 && game != 2) throw std::invalid_argument("the sample games are 1 and 2");
    const SampleLayout& layout = kLayouts[game - 1];
    const DemoGame demo = game == 1 ? FirstGameDemo() : SecondGameDemo();
    // The script and the films below get the same window, so the two agree on the film's place and
    // size.
    std::string script = DemoSceneFile(demo, layout.film);
    std::vector<LibraryMovie> movies;
    for (const DemoScene& scene : demo.scenes)
        movies.push_back({scene.name + ".mm", DemoFilm(scene, layout.film)});

    std::vector<SampleFile> files = AssetFiles(game, layout);
    // Plain files, the library and the scene file, no buffer file, the mouse, the card at
    // 220h on IRQ 7 and DMA 1, no path prefix.
    std::string config = "P\r\nsample.lib\r\nsample.scn\r\n\r\nM\r\nA220 I7 D1 T6\r\n\r\n";
    files.push_back({layout.configName, Bytes(config.begin(), config.end())});
    files.push_back({"sample.scn", Bytes(script.begin(), script.end())});
    // The library keeps the demo's scene order, and a name that does not fit makes this call
    // throw, so no partial set is returned.
    files.push_back({"sample.lib", BuildLibrary(movies)});
    return files;
}
