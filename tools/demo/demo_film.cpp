#include "tools/demo/demo_film.h"

#include <algorithm>
#include <stdexcept>

#include "tools/demo/canvas.h"
#include "tools/film/movie_encoder.h"

namespace {

constexpr int kFigureWidth = 12, kFigureHeight = 18;  // half-size pixels
constexpr int kThingHeight = 14;
constexpr int kStepOutFrames = 3;  // an outlaw slides out from cover over these frames

struct BackdropLook {
    Backdrop backdrop;
    uint8_t sky, ground;
    int horizon;  // per cent of the height
    uint8_t feature;  // the colour of the scenery's blocks
};

const BackdropLook kBackdrops[] = {
    {Backdrop::kTitle, kNight, kBrown, 70, kDarkRed},
    {Backdrop::kStreet, kSky, kSand, 45, kBrown},
    {Backdrop::kSaloon, kBrown, kDarkRed, 60, kYellow},
    {Backdrop::kStable, kSky, kDarkGreen, 50, kBrown},
    {Backdrop::kOffice, kGrey, kBrown, 55, kDarkGrey},
    {Backdrop::kBank, kGrey, kDarkGrey, 55, kYellow},
    {Backdrop::kDesert, kSky, kSand, 40, kOrange},
    {Backdrop::kMine, kBlack, kDarkGrey, 50, kBrown},
    {Backdrop::kMap, kSand, kSand, 100, kBrown},
    {Backdrop::kTrail, kSky, kGreen, 45, kBrown},
    {Backdrop::kHideout, kNight, kDarkGreen, 50, kBrown},
    {Backdrop::kHotel, kDarkRed, kBrown, 55, kYellow},
    {Backdrop::kDeath, kBlack, kDarkRed, 60, kGrey},
    {Backdrop::kGameOver, kBlack, kBlack, 100, kRed},
    {Backdrop::kEnding, kOrange, kSand, 55, kDarkRed},
    {Backdrop::kStagecoach, kSky, kSand, 50, kBrown},
    {Backdrop::kMission, kSky, kSand, 50, kWhite},
    {Backdrop::kVillage, kSky, kGreen, 45, kSand},
    {Backdrop::kFarm, kSky, kGreen, 50, kRed},
    {Backdrop::kCave, kBlack, kDarkGrey, 45, kGrey},
    {Backdrop::kTrain, kSky, kDarkGrey, 50, kBlack},
    {Backdrop::kCamp, kNight, kDarkGreen, 55, kOrange},
};

const BackdropLook& LookOf(Backdrop backdrop) {
    for (const BackdropLook& look : kBackdrops)
        if (look.backdrop == backdrop) return look;
    return kBackdrops[0];
}

int Width(const FilmWindow& w) { return w.width / 2; }
int Height(const FilmWindow& w) { return w.height / 2; }
int CaptionTop(const FilmWindow& w) { return Height(w) - 18; }

// Scenery: the sky, the ground, and a row of blocks on the horizon (houses, rocks, walls).
void DrawBackdrop(Canvas& c, Backdrop backdrop) {
    const BackdropLook& look = LookOf(backdrop);
    int horizon = c.height * look.horizon / 100;
    c.Fill(0, 0, c.width - 1, horizon - 1, look.sky);
    c.Fill(0, horizon, c.width - 1, c.height - 1, look.ground);
    if (look.horizon >= 100) return;
    for (int x = 4, k = 0; x < c.width; x += 34, ++k) {
        int height = 10 + (k * 7) % 12;
        c.Fill(x, horizon - height, x + 20, horizon - 1, look.feature);
        c.Frame(x, horizon - height, x + 20, horizon - 1, kBlack);
    }
}

// A person: hat, face, body; `arm` stretches out when aiming.
void DrawFigure(Canvas& c, int x, int y, uint8_t body, uint8_t hat, bool aiming) {
    c.Fill(x + 2, y, x + kFigureWidth - 3, y + 2, hat);
    c.Fill(x + 3, y + 3, x + kFigureWidth - 4, y + 6, kSkin);
    c.Fill(x, y + 7, x + kFigureWidth - 1, y + kFigureHeight - 1, body);
    c.Fill(x + 3, y + 13, x + 4, y + kFigureHeight - 1, kBlack);
    if (aiming) c.Fill(x + kFigureWidth - 4, y + 9, x + kFigureWidth + 1, y + 10, kDarkGrey);
}

void DrawTarget(Canvas& c, const DemoTarget& t, const FilmWindow& window, int frame) {
    Box box = TargetBox(t, window);
    switch (t.look) {
    case Look::kOutlaw: {
        if (frame < t.from - kStepOutFrames) return;
        // Slides out from behind the scenery at its left, then stands and aims.
        int behind = std::max(0, t.from - frame);
        int x = box.x1 - behind * 5;
        bool firing = frame > t.to;
        DrawFigure(c, x, box.y1, kRed, kBlack, frame >= t.from);
        if (firing) {
            c.Fill(x + kFigureWidth, box.y1 + 6, x + kFigureWidth + 7, box.y1 + 13, kYellow);
            c.Text(x - 8, box.y1 - 9, "BANG", kYellow);
        }
        break;
    }
    case Look::kInnocent:
        DrawFigure(c, box.x1, box.y1, kBlue, kYellow, false);
        break;
    case Look::kGuide:
        DrawFigure(c, box.x1, box.y1, kDarkGreen, kBrown, false);
        break;
    case Look::kThing:
        c.Fill(box.x1, box.y1, box.x2, box.y2, kSand);
        c.Frame(box.x1, box.y1, box.x2, box.y2, kBlack);
        break;
    case Look::kToss: {
        if (frame < t.from - kStepOutFrames || frame > t.to + kStepOutFrames) return;
        // Rises from below the picture to its place, hangs there, falls away.
        int off = frame < t.from ? t.from - frame : frame > t.to ? frame - t.to : 0;
        int y = box.y1 + off * 8;
        c.Fill(box.x1 + 2, y, box.x2 - 2, y + (box.y2 - box.y1), kGrey);
        c.Frame(box.x1 + 2, y, box.x2 - 2, y + (box.y2 - box.y1), kWhite);
        break;
    }
    case Look::kBottle:
        c.Fill(box.x1 + 3, box.y1, box.x2 - 3, box.y1 + 4, kDarkGreen);
        c.Fill(box.x1, box.y1 + 5, box.x2, box.y2, kGreen);
        c.Fill(box.x1 - 4, box.y2 + 1, box.x2 + 4, box.y2 + 3, kBrown);
        break;
    case Look::kSkull:
        c.Fill(box.x1 + 1, box.y1, box.x2 - 1, box.y2 - 3, kWhite);
        c.Fill(box.x1 + 3, box.y2 - 2, box.x2 - 3, box.y2, kWhite);
        c.Fill(box.x1 + 2, box.y1 + 3, box.x1 + 3, box.y1 + 4, kBlack);
        c.Fill(box.x2 - 3, box.y1 + 3, box.x2 - 2, box.y1 + 4, kBlack);
        break;
    }
    if (!t.label.empty()) {
        int centreX = (box.x1 + box.x2 + 1) / 2;
        int lines = 1 + int(std::count(t.label.begin(), t.label.end(), '|'));
        if (t.look == Look::kThing) {
            // The lines stand in the middle of the board.
            c.Label(centreX, (box.y1 + box.y2 + 1) / 2 - (9 * lines - 1) / 2, t.label, kBlack);
        } else {
            // A name over a person, on a dark plate, so that it reads over any scenery.
            int half = Canvas::LabelWidth(t.label) / 2;
            c.Fill(centreX - half - 1, box.y1 - 10, centreX + half, box.y1 - 1, kBlack);
            c.Label(centreX, box.y1 - 9, t.label, kWhite);
        }
    }
}

// The second game's strip, drawn at the screen's own size: MENU over the menu icon's
// corner, RELOAD over the reload corner, the caption between them.
constexpr int kStripMenuEnd = 45;      // film columns: the icon ends at screen column 56
constexpr int kStripReloadStart = 248;  // the reload corner's label, from screen column 259

void DrawPanelStrip(Canvas& c, const std::string& caption) {
    const int top = c.height - kPanelStripRows;
    c.Fill(0, top, c.width - 1, c.height - 1, kBrown);
    c.Fill(1, top + 2, kStripMenuEnd, c.height - 3, kSand);
    c.Text(7, top + 8, "MENU", kBlack);
    c.Fill(kStripReloadStart, top + 2, c.width - 1, c.height - 3, kSand);
    c.Text(kStripReloadStart, top + 8, "RELOAD", kBlack);
    int lines = 1 + int(std::count(caption.begin(), caption.end(), '|'));
    c.Label((kStripMenuEnd + kStripReloadStart) / 2, top + (kPanelStripRows - 9 * lines + 1) / 2,
            caption, kYellow);
}

}  // namespace

namespace {

// Where the target stands, in half-size pixels: its place, or between two places.
Spot PlaceOf(const DemoTarget& t, const FilmWindow& window) {
    const int w = Width(window), h = Height(window);
    int x = w * (2 * t.column + 1) / (2 * kSlotColumns);
    int y = t.row == 0 ? h * 22 / 80 : h * 50 / 80;
    if (t.look == Look::kInnocent || t.look == Look::kGuide) x += w / (2 * kSlotColumns);
    if (t.wide) x += w / (2 * kSlotColumns) * (t.column % 2 == 0 ? 1 : -1);
    return {x, y};
}

}  // namespace

Spot ScreenSpot(const DemoTarget& t, const FilmWindow& window) {
    Spot place = PlaceOf(t, window);
    return {window.x + 2 * place.x, window.y + 2 * place.y};
}

Box TargetBox(const DemoTarget& t, const FilmWindow& window) {
    const int w = Width(window);
    Spot place = PlaceOf(t, window);
    int centreX = place.x, centreY = place.y;
    // A board is as wide as its label's longest line.
    int labelWidth = Canvas::LabelWidth(t.label);
    int halfW = t.wide                  ? w / 4 - 4
                : t.look == Look::kThing ? std::max(13, labelWidth / 2 + 3)
                                         : kFigureWidth / 2;
    int halfH = t.wide ? 10 : t.look == Look::kThing ? kThingHeight / 2 : kFigureHeight / 2;
    if (t.look == Look::kSkull) halfW = halfH = 5;
    if (t.look == Look::kBottle) halfW = 4;
    // A wide board at the picture's side moves in until it fits; it still covers its place.
    centreX = std::clamp(centreX, halfW + 1, w - halfW - 1);
    return {centreX - halfW, centreY - halfH, centreX + halfW - 1, centreY + halfH - 1};
}

Box ScreenBox(const DemoTarget& t, const FilmWindow& window) {
    Box b = TargetBox(t, window);
    return {window.x + 2 * b.x1, window.y + 2 * b.y1, window.x + 2 * b.x2 + 1,
            window.y + 2 * b.y2 + 1};
}

Bytes DemoFilm(const DemoScene& scene, const FilmWindow& window, const WavSound* sound) {
    FrameSequence sequence;
    sequence.width = window.width;
    sequence.height = window.height;
    sequence.palette = SamplePalette();
    if (Canvas::LabelWidth(scene.shows) > Width(window) ||
        std::count(scene.shows.begin(), scene.shows.end(), '|') > 1)
        throw std::invalid_argument("the caption of " + scene.name +
                                    " does not fit two lines of the film: " + scene.shows);
    for (int f = 0; f < scene.frames; ++f) {
        Canvas c(Width(window), Height(window), kBlack);
        DrawBackdrop(c, scene.backdrop);
        for (const DemoTarget& t : scene.targets) DrawTarget(c, t, window, f);
        if (window.panelStrip) {
            Canvas big = c.Enlarged(2);
            DrawPanelStrip(big, scene.shows);
            sequence.frames.push_back(big.pixels);
            continue;
        }
        int top = CaptionTop(window);
        c.Fill(0, top - 1, c.width - 1, c.height - 1, kBlack);
        c.Label(c.width / 2, top, scene.shows, kYellow);
        sequence.frames.push_back(c.Enlarged(2).pixels);
    }
    EncodeOptions options;
    options.rateCode = *ParseRateCode(std::to_string(30 / kFilmStep));
    // The strip's text is drawn at the screen's size, so those films are not pixel-doubled.
    options.layout = window.panelStrip ? FrameLayout::kMasks : FrameLayout::kMasksDouble;
    return EncodeMovie(sequence, options, sound);
}
