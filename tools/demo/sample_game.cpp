#include "tools/demo/sample_game.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tools/assets/asset_encoder.h"
#include "tools/demo/canvas.h"
#include "tools/demo/demo_film.h"
#include "tools/demo/demo_script.h"
#include "tools/demo/demo_sound.h"

namespace {

PalettePart BackgroundPalette() {
    std::vector<uint8_t> all = SamplePalette();
    return {16, std::vector<uint8_t>(all.begin() + 16 * 3, all.begin() + 255 * 3)};
}

struct Rect {
    int x1, y1, x2, y2;
};
struct MenuItem {
    Rect rect;
    const char* label;
};
struct Point {
    int x, y;
};
struct Size {
    int width, height;
};
struct PanelText {
    int x, y;
    const char* text;
};

constexpr int kShotIcons = 12;  // the most shots a game's panel shows

// What differs between the two games' screens: where the film and the menu's items are, and
// the panel's overlays as the game's program places them (the icons are drawn to fit there).
struct SampleLayout {
    const char* configName;
    FilmWindow film;
    Rect menuIcon;
    std::vector<MenuItem> items;  // where the menu's rectangles are
    Point firstBullet;            // the shots' icons: a 4 x 3 grid or a row
    int bulletColumns, bulletStepX, bulletStepY;
    Size bullet, hat, digit;
    std::vector<Rect> darkBoxes;   // behind the icons and the score, so that they read
    std::vector<PanelText> texts;  // the panel's labels
    Point shootout;                // where the shoot-out picture stands
};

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
      {{66, 114, 98, 138}, "3"}},
     {3, 5}, 4, 10, 28,
     {6, 20}, {12, 20}, {9, 10},
     {{218, 172, 270, 183}},
     // The right button reloads anywhere in the bottom strip.
     {{176, 174, "SCORE"}, {66, 189, "RIGHT BUTTON HERE: RELOAD"}},
     {64, 176}},
    {"DUSKRA2.CFG",
     {11, 12, 296, 176, true},
     {12, 170, 56, 199},
     {{{47, 160, 141, 199}, "GO ON"},
      {{236, 21, 290, 44}, "EXIT"},
      {{47, 22, 100, 43}, "NEW"},
      {{47, 64, 100, 84}, "SAVE"},
      {{47, 110, 123, 134}, "LOAD"},
      {{173, 88, 242, 112}, "1"},
      {{188, 120, 242, 147}, "2"},
      {{184, 157, 242, 199}, "3"}},
     {150, 189}, 12, 4, 0,
     {3, 10}, {14, 9}, {7, 10},
     {{149, 188, 197, 199}, {228, 189, 265, 199}},
     // The pointer stops at the film's last rows: shot there, the panel's places answer.
     {{202, 190, "PTS"}, {271, 190, "RELOAD"}},
     {55, 190}},
};

// The background: panels around the film and, where the film will be, the menu picture with
// each item labelled inside its rectangle. The menu's items stop at the film's edge, so that
// the panel below stays the panel; a label stands where the pointer reaches.
Bytes Background(const SampleLayout& layout) {
    Canvas screen(320, 200, kBrown);
    const FilmWindow& film = layout.film;
    const int filmBottom = film.y + film.height - 1;
    for (const Rect& r : layout.darkBoxes) screen.Fill(r.x1, r.y1, r.x2, r.y2, kBlack);
    for (int k = 0; k < kShotIcons; ++k) {
        int x = layout.firstBullet.x + layout.bulletStepX * (k % layout.bulletColumns);
        int y = layout.firstBullet.y + layout.bulletStepY * (k / layout.bulletColumns);
        screen.Fill(x - 1, y - 1, x + layout.bullet.width, y + layout.bullet.height, kBlack);
    }
    const Rect& icon = layout.menuIcon;
    screen.Fill(icon.x1, icon.y1, icon.x2, icon.y2, kSand);
    screen.Frame(icon.x1, icon.y1, icon.x2, icon.y2, kYellow);
    int iconMiddle = (std::max(icon.y1, filmBottom + 1) + icon.y2) / 2;
    screen.Text((icon.x1 + icon.x2) / 2 - 15, iconMiddle - 3, "MENU", kBlack);
    for (const PanelText& t : layout.texts) screen.Text(t.x, t.y, t.text, kYellow);
    // A dark edge round the film, which may be as brown as the panel.
    screen.Frame(film.x - 1, film.y - 1, film.x + film.width, filmBottom + 1, kBlack);
    screen.Fill(film.x, film.y, film.x + film.width - 1, filmBottom, kDarkRed);
    for (const MenuItem& item : layout.items) {
        const Rect& r = item.rect;
        int bottom = std::min(r.y2, filmBottom);
        screen.Fill(r.x1, r.y1, r.x2, bottom, kSand);
        screen.Frame(r.x1, r.y1, r.x2, bottom, kYellow);
        int textX = (r.x1 + r.x2) / 2 - int(std::strlen(item.label)) * 4;
        int middle = std::min((r.y1 + bottom) / 2, r.y1 + 8);
        screen.Text(textX + 1, middle - 3, item.label, kBlack);
    }
    return EncodeBackground(BackgroundPalette(), screen.Picture());
}

IndexedPicture Figure(Size size, uint8_t body, uint8_t hat) {
    const int width = size.width, height = size.height;
    Canvas c(width, height, kClear);
    c.Fill(width / 4, 0, width - width / 4 - 1, height / 6, hat);
    c.Fill(0, height / 6, width - 1, height / 6, hat);  // the brim
    c.Fill(width / 3, height / 6 + 1, width - width / 3 - 1, height / 3, kSkin);
    c.Fill(1, height / 3 + 1, width - 2, height - 1, body);
    return c.Picture();
}

Bytes Pictures(const std::vector<IndexedPicture>& frames) { return EncodeAni({}, frames, kClear); }

// A digit in yellow on a black box: each digit covers the one it replaces.
IndexedPicture Digit(int d, Size size) {
    Canvas c(size.width, size.height, kBlack);
    char text[2] = {char('0' + d), 0};
    Canvas glyph(8, 8, kBlack);
    glyph.Text(0, 0, text, kYellow);
    // The font's digits stand in columns 1 to 6.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            c.pixels[size_t(y + 1) * size.width + x + (size.width - 6) / 2] =
                glyph.pixels[size_t(y) * 8 + x + 1];
    return c.Picture();
}

// A cross centred on the point the game aims at: `reach` pixels each way, with a frame round
// it for the shapes that stand over the panels.
IndexedPicture Cross(int reach, uint8_t colour, bool framed) {
    Canvas c(11, 11, kClear);
    c.Fill(5, 5 - reach, 5, 5 + reach, colour);
    c.Fill(5 - reach, 5, 5 + reach, 5, colour);
    c.Fill(5, 5, 5, 5, kClear);  // the aim point itself stays open
    if (framed) c.Frame(2, 2, 8, 8, colour);
    IndexedPicture picture = c.Picture();
    picture.originX = picture.originY = 5;
    return picture;
}

std::vector<SampleFile> AssetFiles(int game, const SampleLayout& layout, const DemoVoice& voice) {
    std::vector<SampleFile> files;
    for (const DemoEffect& effect : DemoEffects(voice))
        files.push_back({effect.name, EncodeSound(effect.samples)});

    // The gun cursor: a cross-hair, its recoil growing and shrinking, and the panel shapes.
    std::vector<IndexedPicture> gun;
    for (int k = 0; k < 11; ++k) {
        uint8_t colour = k == 9 ? kRed : k == 7 ? kGreen : k >= 6 ? kYellow : kWhite;
        int reach = k >= 1 && k <= 5 ? 5 - (k > 3 ? 5 - k : k - 1) : 5;
        gun.push_back(Cross(reach, colour, k >= 6 && k != 9));
    }
    files.push_back({"gun.ani", Pictures(gun)});
    // A loaded shot: a brass case with its lead tip; a spent one: the empty case.
    const Size b = layout.bullet;
    Canvas shell(b.width, b.height, kClear), spent(b.width, b.height, kClear);
    int tip = std::max(2, b.height / 4);
    shell.Fill(b.width > 3 ? 1 : 0, 0, b.width > 3 ? b.width - 2 : b.width - 1, tip - 1, kGrey);
    shell.Fill(0, tip, b.width - 1, b.height - 1, kYellow);
    shell.Fill(0, b.height - 2, b.width - 1, b.height - 1, kOrange);
    spent.Fill(0, 0, b.width - 1, b.height - 1, kBlack);  // covers the loaded shot it replaces
    spent.Frame(0, tip, b.width - 1, b.height - 1, kDarkGrey);
    files.push_back({"bullet.ani", Pictures({shell.Picture(), spent.Picture()})});
    files.push_back({"hat.ani", Pictures({Figure(layout.hat, kYellow, kBlack),
                                          Figure(layout.hat, kDarkGrey, kDarkGrey)})});
    // 36 x 9: its save-under (364 bytes) fits the first game's 400-byte store.
    Canvas draw(36, 9, kClear), holster(36, 9, kClear);
    holster.Fill(0, 0, 35, 8, kDarkRed);
    holster.Text(2, 1, "WAIT", kWhite);
    draw.Fill(0, 0, 35, 8, kGreen);
    draw.Text(2, 1, "DRAW", kWhite);
    files.push_back({"shootout.ani", Pictures({holster.Picture(), draw.Picture()})});
    Canvas knife(16, 5, kClear);
    knife.Fill(0, 2, 4, 2, kBrown);
    knife.Fill(5, 1, 15, 3, kGrey);
    files.push_back({"knife.ani", Pictures({knife.Picture()})});
    // A hole centred where the shot landed.
    Canvas hole(3, 3, kBlack);
    IndexedPicture holePicture = hole.Picture();
    holePicture.originX = holePicture.originY = 1;
    files.push_back({"hole.ani", Pictures({holePicture})});
    // The first game's digit pictures run 1 to 9, then 0; the second game's 0 to 9.
    std::vector<IndexedPicture> digits;
    for (int i = 0; i < 10; ++i) digits.push_back(Digit(game == 1 ? (i + 1) % 10 : i, layout.digit));
    files.push_back({"numbers.ani", Pictures(digits)});
    files.push_back({"backgrnd.vga", Background(layout)});
    return files;
}

}  // namespace

std::vector<SampleFile> SampleGame(int game, const DemoVoice& voice) {
    if (game != 1 && game != 2) throw std::invalid_argument("the sample games are 1 and 2");
    const SampleLayout& layout = kLayouts[game - 1];
    const DemoGame demo = game == 1 ? FirstGameDemo() : SecondGameDemo();
    std::string script = DemoSceneFile(demo, layout.film);
    std::vector<LibraryMovie> movies;
    for (const DemoScene& scene : demo.scenes) {
        WavSound sound = DemoFilmSound(scene, voice);
        movies.push_back({scene.name + ".mm", DemoFilm(scene, layout.film, &sound)});
    }

    std::vector<SampleFile> files = AssetFiles(game, layout, voice);
    // Plain files, the library and the scene file, no buffer file, the mouse, the card at
    // 220h on IRQ 7 and DMA 1, no path prefix.
    std::string config = "P\r\nsample.lib\r\nsample.scn\r\n\r\nM\r\nA220 I7 D1 T6\r\n\r\n";
    files.push_back({layout.configName, Bytes(config.begin(), config.end())});
    files.push_back({"sample.scn", Bytes(script.begin(), script.end())});
    files.push_back({"sample.lib", BuildLibrary(movies)});
    return files;
}
