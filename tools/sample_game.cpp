#include "tools/sample_game.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "machine/vga_font.h"
#include "tools/asset_encoder.h"
#include "tools/movie_encoder.h"

namespace {

// The sample palette: entries 16 and up; 0 stays transparent in the pictures.
enum Colour : uint8_t {
    kClear = 0,
    kBlack = 16,
    kWhite,
    kRed,
    kDarkRed,
    kSky,
    kSand,
    kBrown,
    kGreen,
    kYellow,
    kGrey,
    kDarkGrey,
    kBlue,
    kSkin,
    kColourEnd,
};

Bytes SamplePalette() {
    static const uint8_t kColours[][3] = {
        {0, 0, 0},       {252, 252, 252}, {220, 30, 30},   {120, 10, 10},  {120, 180, 240},
        {220, 190, 120}, {120, 70, 30},   {40, 140, 40},   {250, 220, 40}, {150, 150, 150},
        {70, 70, 70},    {40, 60, 200},   {240, 180, 140},
    };
    Bytes palette(768, 0);
    // The text colours below 16 as the VGA has them, roughly.
    for (int i = 1; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            palette[i * 3 + c] = uint8_t(((i >> (2 - c)) & 1) * 170 + (i & 8 ? 80 : 0));
    for (int i = 0; i < kColourEnd - kBlack; ++i)
        std::memcpy(&palette[(kBlack + i) * 3], kColours[i], 3);
    return palette;
}

PalettePart BackgroundPalette() {
    Bytes all = SamplePalette();
    return {16, Bytes(all.begin() + 16 * 3, all.begin() + 255 * 3)};
}

struct Canvas {
    int width, height;
    Bytes pixels;
    Canvas(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    void Fill(int x1, int y1, int x2, int y2, uint8_t colour) {
        for (int y = std::max(y1, 0); y <= std::min(y2, height - 1); ++y)
            for (int x = std::max(x1, 0); x <= std::min(x2, width - 1); ++x)
                pixels[size_t(y) * width + x] = colour;
    }
    void Frame(int x1, int y1, int x2, int y2, uint8_t colour) {
        Fill(x1, y1, x2, y1, colour);
        Fill(x1, y2, x2, y2, colour);
        Fill(x1, y1, x1, y2, colour);
        Fill(x2, y1, x2, y2, colour);
    }
    void Text(int x, int y, const char* text, uint8_t colour) {
        const machine::Font8x8& font = machine::BiosFont8x8();
        for (; *text; ++text, x += 8)
            for (int row = 0; row < 8; ++row)
                for (int bit = 0; bit < 8; ++bit)
                    if (font[uint8_t(*text) * 8 + row] & (0x80 >> bit))
                        Fill(x + bit, y + row, x + bit, y + row, colour);
    }
    IndexedPicture Picture() const { return {width, height, pixels}; }
};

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
    int filmX, filmY, filmWidth, filmHeight;  // the movie window on the screen
    Rect menuIcon;
    std::vector<MenuItem> items;  // where the menu's rectangles are
};

const SampleLayout kLayouts[] = {
    {"DUSKRA.CFG",
     56,
     8,
     256,
     160,
     {12, 172, 61, 191},
     {{{138, 96, 194, 107}, "GO ON"},
      {{227, 96, 283, 107}, "EXIT"},
      {{138, 78, 194, 89}, "NEW"},
      {{227, 59, 283, 72}, "SAVE"},
      {{227, 78, 283, 89}, "LOAD"},
      {{138, 59, 194, 72}, "TOWN"},
      {{66, 52, 92, 78}, "1"},
      {{66, 83, 92, 112}, "2"},
      {{66, 114, 98, 138}, "3"}}},
    {"DUSKRA2.CFG",
     11,
     12,
     296,
     176,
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
    screen.Fill(layout.filmX, layout.filmY, layout.filmX + layout.filmWidth - 1,
                layout.filmY + layout.filmHeight - 1, kDarkRed);
    for (const MenuItem& item : layout.items) {
        const Rect& r = item.rect;
        screen.Fill(r.x1, r.y1, r.x2, r.y2, kSand);
        screen.Frame(r.x1, r.y1, r.x2, r.y2, kYellow);
        int textX = (r.x1 + r.x2) / 2 - int(std::strlen(item.label)) * 4;
        screen.Text(textX, (r.y1 + r.y2) / 2 - 3, item.label, kBlack);
    }
    return EncodeBackground(BackgroundPalette(), screen.Picture());
}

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
    spent.Frame(0, 6, 5, 19, kDarkGrey);
    files.push_back({"bullet.ani", Pictures({shell.Picture(), spent.Picture()})});
    files.push_back({"hat.ani", Pictures({Figure(12, 20, kYellow, kBlack),
                                          Figure(12, 20, kDarkGrey, kDarkGrey)})});
    Canvas draw(40, 10, kClear), holster(40, 10, kClear);
    holster.Fill(0, 0, 39, 9, kDarkRed);
    holster.Text(4, 1, "WAIT", kWhite);
    draw.Fill(0, 0, 39, 9, kGreen);
    draw.Text(4, 1, "DRAW", kWhite);
    files.push_back({"shootout.ani", Pictures({holster.Picture(), draw.Picture()})});
    Canvas knife(16, 5, kClear);
    knife.Fill(0, 2, 4, 2, kBrown);
    knife.Fill(5, 1, 15, 3, kGrey);
    files.push_back({"knife.ani", Pictures({knife.Picture()})});
    Canvas hole(4, 4, kClear);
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

// --- Film -------------------------------------------------------------------------------------

constexpr int kFps = 30;

struct Actor {
    uint8_t body, hat;
    int fromX, toX, y;  // moves from fromX to toX over the scene, standing at y (feet)
};

struct FilmScene {
    const char* name;
    int frames;
    std::vector<Actor> actors;
    const char* caption;
};

constexpr int kActorWidth = 14, kActorHeight = 36;

int ActorX(const Actor& a, int frame, int frames) {
    return a.fromX + (a.toX - a.fromX) * frame / std::max(frames - 1, 1);
}

Bytes Film(const FilmScene& scene, int width, int height) {
    FrameSequence sequence;
    sequence.width = width;
    sequence.height = height;
    sequence.palette = SamplePalette();
    int horizon = height * 2 / 5;
    for (int f = 0; f < scene.frames; ++f) {
        Canvas c(width, height, kSky);
        c.Fill(0, horizon, width - 1, height - 1, kSand);
        c.Fill(20, horizon - 30, 70, horizon - 1, kBrown);                  // a building
        c.Fill(width - 60, horizon - 20, width - 40, horizon - 1, kGreen);  // a cactus
        for (const Actor& a : scene.actors) {
            IndexedPicture fig = Figure(kActorWidth, kActorHeight, a.body, a.hat);
            int x = ActorX(a, f, scene.frames), top = a.y - kActorHeight;
            for (int y = 0; y < fig.height; ++y)
                for (int xx = 0; xx < fig.width; ++xx) {
                    uint8_t p = fig.pixels[size_t(y) * fig.width + xx];
                    if (p != kClear) c.Fill(x + xx, top + y, x + xx, top + y, p);
                }
        }
        if (scene.caption) c.Text(4, height - 12, scene.caption, kBlack);
        sequence.frames.push_back(c.pixels);
    }
    EncodeOptions options;
    options.rateCode = *ParseRateCode("30");
    return EncodeMovie(sequence, options, nullptr);
}

// A target's zones: one for each stretch of its walk, over where it stands meanwhile, so that
// the rectangle follows the target. The zones are chained in order, the last to `then` (the
// first zone of another chain, or none).
std::string TargetZones(const std::string& prefix, const Actor& a, int frames, int filmX, int filmY,
                        const std::string& scene, int value, int pieces,
                        const std::string& then = "") {
    std::string text;
    for (int i = 0; i < pieces; ++i) {
        int first = 1 + frames * i / pieces, last = frames * (i + 1) / pieces;
        int x1 = std::min(ActorX(a, first - 1, frames), ActorX(a, last - 1, frames));
        int x2 = std::max(ActorX(a, first - 1, frames), ActorX(a, last - 1, frames)) + kActorWidth;
        std::string next = i + 1 < pieces ? prefix + std::to_string(i + 1) : then;
        text += "ZONE " + prefix + std::to_string(i) + " " + std::to_string(first) + " " +
                std::to_string(last + 1) + "\nRECT " + std::to_string(filmX + x1 - 1) + " " +
                std::to_string(filmY + a.y - kActorHeight - 1) + " " + std::to_string(filmX + x2) +
                " " + std::to_string(filmY + a.y + 1) + " " + scene + " " + std::to_string(value) +
                " DEFAULT 0\n" + (next.empty() ? "" : "NEXT " + next + "\n") + ";\n";
    }
    return text;
}

}  // namespace

std::vector<SampleFile> SampleGame(int game) {
    if (game != 1 && game != 2) throw std::invalid_argument("the sample games are 1 and 2");
    const SampleLayout& layout = kLayouts[game - 1];
    int w = layout.filmWidth, h = layout.filmHeight, ground = h * 3 / 4;
    const Actor outlaw{kRed, kBlack, 10, w - 30, ground};
    const Actor innocent{kBlue, kYellow, w - 40, 40, ground + 10};
    const Actor hidden{kDarkRed, kBlack, w / 2, w / 2, ground - 20};
    const Actor gunman{kBlack, kBlack, w / 2 - 7, w / 2 - 7, ground + 20};
    const std::vector<FilmScene> scenes = {
        {"scene1", 90, {}, "DUSKRIDER SAMPLE - SHOOT MENU"},
        {"scene2", 120, {outlaw}, "AN OUTLAW RIDES THROUGH"},
        {"scene3", 120, {outlaw, innocent}, "SPARE THE TOWNSWOMAN"},
        {"scene4", 90, {hidden}, "HE WAITS"},
        {"scene5", 90, {gunman}, "SHOOT-OUT: WAIT FOR DRAW"},
        {"scene6", 45, {}, "GOT HIM"},
        {"scene7", 45, {}, "YOU HIT THE WRONG ONE"},
    };
    constexpr int kPieces = 4;
    int fx = layout.filmX, fy = layout.filmY;
    std::string script =
        "SCENE scene1 1 91\nINSOP DEFAULT scene2\nNEXT scene2\n;\n"
        "SCENE scene2 1 121\nZONES out0\nNEXT scene3\n;\n" +
        TargetZones("out", outlaw, 120, fx, fy, "scene6", 100, kPieces) +
        "SCENE scene3 1 121\nZONES bad0\nNEXT scene4\n;\n" +
        TargetZones("bad", outlaw, 120, fx, fy, "scene4", 150, kPieces, "inn0") +
        TargetZones("inn", innocent, 120, fx, fy, "scene7", -200, kPieces) +
        // The pause holds the film at frame 20 for 40 units of the playback clock.
        "SCENE scene4 1 91\nPREOP PAUSE 0\nINSOP PAUSE 20\nDATA 40 .\nZONES hid0\n"
        "NEXT scene5\n;\n" +
        TargetZones("hid", hidden, 90, fx, fy, "scene5", 200, 1) +
        "SCENE scene5 1 91\nPREOP PRESHOOTOUT #30to60\nINSOP DOSHOOTOUT 0\nNXTSCN DRAWGUN\n"
        "ZONES gun0\nNEXT scene2\n;\n" +
        TargetZones("gun", gunman, 90, fx, fy, "scene6", 300, 1) +
        "SCENE scene6 1 46\nNEXT scene2\n;\n"
        "SCENE scene7 1 46\nNEXT scene2\n;\n"
        "START scene1\nEND\n";

    std::vector<LibraryMovie> movies;
    for (const FilmScene& s : scenes)
        movies.push_back({std::string(s.name) + ".mm", Film(s, w, h)});

    std::vector<SampleFile> files = AssetFiles(game, layout);
    // Plain files, the library and the scene file, no buffer file, the mouse, the card at
    // 220h on IRQ 7 and DMA 1, no path prefix.
    std::string config = "P\r\nsample.lib\r\nsample.scn\r\n\r\nM\r\nA220 I7 D1 T6\r\n\r\n";
    files.push_back({layout.configName, Bytes(config.begin(), config.end())});
    files.push_back({"sample.scn", Bytes(script.begin(), script.end())});
    files.push_back({"sample.lib", BuildLibrary(movies)});
    return files;
}
