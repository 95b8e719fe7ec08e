/*
 * Makes a movie file by reading the same frames twice: the first pass gathers colours for the
 * palette, the second maps each frame to it and encodes it. Option values are checked, and
 * permission to write is settled, before frames or sound are opened. Encoded chunks wait in a
 * temporary file until the header can be made; then header and chunks go to the output in that
 * order. Layouts with enlarged cells work on smaller frames, which are expanded just before
 * encoding.
 */
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "apps/mmtool/commands.h"
#include "tools/assets/png_image.h"
#include "tools/film/film_frames.h"
#include "tools/film/film_palette.h"
#include "tools/film/movie_encoder.h"

namespace {

// Used for a video without --size, and for pictures whose first one is larger than 320 x 200.
constexpr int kDefaultWidth = 208;  // the first game's movie window
constexpr int kDefaultHeight = 160;

struct PaletteName {
    const char* name;
    PaletteChoice choice;
};
// RunEncode searches this table by name. Its error text and the help in EncodeCommand spell the
// names out again, so a new entry has to be added there too.
constexpr PaletteName kPaletteNames[] = {
    {"game", PaletteChoice::kGame},
    {"full", PaletteChoice::kFull},
    {"partial", PaletteChoice::kPartial},
};

struct Size {
    int width = 0;
    int height = 0;
};

// "WxH" within the screen.
Size ParseSize(const std::string& text) {
    // "208x160" splits at the x into 208 and 160. Whether the layout can take the size is tested
    // later, in OpenFrames, where the cell scale is known.
    size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError("--size " + text + ": WIDTHxHEIGHT is needed");
    return {int(ParseNumber("size", text.substr(0, x), 2, 320)),
            int(ParseNumber("size", text.substr(x + 1), 1, 200))};
}

// A directory is expanded only when it is the sole argument; otherwise the names pass through in
// the order given. The extension is compared exactly, so a file ending in .PNG is passed over.
std::vector<std::string> FramePaths(const std::vector<std::string>& positionals) {
    if (positionals.size() == 1 && std::filesystem::is_directory(positionals[0])) {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(positionals[0]))
            if (entry.path().extension() == ".png") paths.push_back(entry.path().string());
        // Directory iteration has no set order, so the sort decides the order of the frames. It
        // compares text, not numbers: f10.png comes before f2.png, while f02.png comes before
        // f10.png.
        std::sort(paths.begin(), paths.end());
        if (paths.empty()) throw std::runtime_error(positionals[0] + ": holds no .png files");
        return paths;
    }
    if (positionals.empty()) throw UsageError("no frames given");
    return positionals;
}

// One line on a terminal, rewritten as the work goes on; nothing elsewhere.
class Progress {
public:
    explicit Progress(bool shown) : shown_(shown) {}
    // Also runs when an exception leaves RunEncode, so that an error message does not land on the
    // unfinished progress line.
    ~Progress() { Done(); }

    void Show(const char* stage, size_t done, size_t expected) {
        if (!shown_) return;
        auto now = std::chrono::steady_clock::now();
        // Limits redrawing to about five times a second. The first frame always passes, which lets
        // a new stage register below, and so does the expected last one. An expected count of 0
        // means the total is unknown.
        if (done > 1 && done != expected && now - last_ < std::chrono::milliseconds(200)) return;
        // Compares pointers, not text, so a stage must be named by the same string literal on each
        // call. A new stage restarts the clock, and the speed shown is that of the current pass
        // alone.
        if (stage != stage_) {
            stage_ = stage;
            start_ = now;
        }
        last_ = now;
        double seconds = std::chrono::duration<double>(now - start_).count();
        std::string of = expected ? " of " + std::to_string(expected) : "";
        // The carriage return goes back over the old line, and the trailing spaces cover what a
        // longer one left behind. On a stage's first frame no time has passed, so the speed is
        // given as 0 instead of dividing by zero.
        std::fprintf(stderr, "\r%s: frame %zu%s, %.0f frames a second   ", stage, done,
                     of.c_str(), seconds > 0 ? double(done) / seconds : 0.0);
        open_ = true;
    }
    // May be called more than once: RunEncode calls it before the summary and the destructor calls
    // it again, but only an open line gets a newline.
    void Done() {
        if (open_) std::fputc('\n', stderr);
        open_ = false;
    }

private:
    bool shown_;
    bool open_ = false;
    const char* stage_ = nullptr;
    std::chrono::steady_clock::time_point start_, last_;
};

// Owns a temporary file that the system removes on closing. The pointer is null when none could be
// made, which RunEncode tests. It must keep a single owner, since a copy would close the same file
// twice.
struct FilePtr {
    std::FILE* file = std::tmpfile();
    ~FilePtr() {
        if (file) std::fclose(file);
    }
};

void Copy(std::FILE* from, OutputFile& to) {
    // The chunks were just written, so the position is at their end; without the rewind nothing
    // would be read. The loop below leaves the position at the end again, and RunEncode's summary
    // relies on that.
    std::rewind(from);
    uint8_t block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, from)) > 0) to.Write(block, got);
    // A read of 0 bytes means the end or an error alike; only this test tells a full copy from a
    // short one.
    if (std::ferror(from)) throw std::runtime_error("the temporary file cannot be read back");
}

std::unique_ptr<FrameSource> OpenFrames(const std::vector<std::string>& inputs, bool video,
                                        std::optional<Size> size, FrameLayout layout,
                                        uint32_t rate) {
    // The scale is how many screen pixels one cell covers each way. At 2 by 2, a 208 x 160 window
    // is read as 104 x 80 cells; a width of 207 leaves a remainder and is refused.
    CellScale scale = LayoutCellScale(layout);
    auto cells = [&](Size s) {
        if (s.width % scale.x != 0 || s.height % scale.y != 0)
            throw UsageError(std::string("the ") + FrameLayoutName(layout) + " layout needs a size of " +
                             (scale.y == 2 ? "even width and height" : "even width") + ", not " +
                             std::to_string(s.width) + "x" + std::to_string(s.height));
        return Size{s.width / scale.x, s.height / scale.y};
    };
    if (video) {
        Size c = cells(size.value_or(Size{kDefaultWidth, kDefaultHeight}));
        return std::make_unique<VideoFrames>(inputs[0], c.width, c.height, rate);
    }
    std::vector<std::string> paths = inputs;
    if (!size) {
        // Pictures made for the window keep their size; larger ones are scaled to the first
        // game's window.
        PngImage first = ReadPng(paths[0]);
        // The first picture decides for all of them: 320 x 200 is kept, while 640 x 400 gives 208
        // x 160.
        bool fits = first.width <= 320 && first.height <= 200;
        size = fits ? Size{first.width, first.height} : Size{kDefaultWidth, kDefaultHeight};
    }
    Size c = cells(*size);
    return std::make_unique<PngFrames>(std::move(paths), c.width, c.height, scale.x, scale.y);
}

// The order of the tests is the precedence: --no-sound beats --wav, and --wav beats the film's own
// track. Null means a silent movie, which is also what PNG frames without --wav give.
std::unique_ptr<SoundSource> OpenSound(const CommandLine& line, bool video, uint32_t audioRate) {
    if (line.Has("no-sound")) return nullptr;
    if (auto wav = line.Value("wav")) return std::make_unique<SoundFileReader>(*wav, audioRate);
    const std::vector<std::string>& inputs = line.positionals();
    // Asked first so that a film without a sound track is encoded silently and not opened as a
    // sound file.
    if (video && MediaDecoder::HasStream(inputs[0], MediaKind::kSound))
        return std::make_unique<SoundFileReader>(inputs[0], audioRate);
    return nullptr;
}

int RunEncode(const CommandLine& line) {
    std::string out = line.Required("out");
    uint16_t rateCode = 0x000F;
    if (auto rate = line.Value("rate")) {
        auto code = ParseRateCode(*rate);
        if (!code)
            throw UsageError("--rate " + *rate +
                             ": N, N.5 or N+A/B frames per second, from 1 to 30, is needed");
        rateCode = *code;
    }
    FrameLayout layout = FrameLayout::kAuto;
    if (auto name = line.Value("layout")) {
        auto chosen = FrameLayoutByName(*name);
        if (!chosen)
            throw UsageError("--layout " + *name + ": one of " + FrameLayoutNames() + " is needed");
        layout = *chosen;
    }
    PaletteChoice choice = PaletteChoice::kGame;
    if (auto name = line.Value("palette")) {
        auto it = std::find_if(std::begin(kPaletteNames), std::end(kPaletteNames),
                               [&](const PaletteName& p) { return *name == p.name; });
        if (it == std::end(kPaletteNames))
            throw UsageError("--palette " + *name + ": game, full or partial is needed");
        choice = it->choice;
    }
    // Stays empty when not given, because OpenFrames picks a different default for video and for
    // pictures.
    std::optional<Size> size;
    if (auto text = line.Value("size")) size = ParseSize(*text);
    // 0 stands for no --audio-rate and is passed on to the sound reader as it is.
    uint32_t audioRate = 0;
    if (auto text = line.Value("audio-rate")) {
        audioRate = uint32_t(ParseNumber("audio-rate", *text, 8000, 11000));
        if (audioRate != 8000 && audioRate != 11000)
            throw UsageError("--audio-rate " + *text + ": 8000 or 11000 is needed");
    }
    if (line.positionals().empty()) throw UsageError("no frames or video file given");
    // A video must be the only positional; with two or more names they are all taken as pictures.
    const bool video = line.positionals().size() == 1 && IsVideoFile(line.positionals()[0]);
    // The frames are read twice (their colours, then the encoding), which a pipe cannot give.
    if (video && line.positionals()[0] == "-")
        throw UsageError("a film cannot come from standard input; name its file");
    const std::vector<std::string> sources =
        video ? line.positionals() : FramePaths(line.positionals());
    // This list is for MayWrite alone. OpenFrames gets sources, without the sound file, which it
    // would otherwise take for a picture.
    std::vector<std::string> inputs = sources;
    if (auto wav = line.Value("wav")) inputs.push_back(*wav);
    if (!MayWrite({out}, inputs, ExistingOutputPolicy(line))) return kExitDone;

    const bool quiet = line.Has("quiet");
    // The line is redrawn with carriage returns, so it is kept out of a redirected error stream.
    Progress progress(!quiet && isatty(STDERR_FILENO));
    std::unique_ptr<FrameSource> frames =
        OpenFrames(sources, video, size, layout, RateOf(rateCode));
    std::unique_ptr<SoundSource> sound = OpenSound(line, video, audioRate);
    const CellScale scale = LayoutCellScale(layout);
    // The frames count in cells, so this goes back to screen pixels: 104 cells at scale 2 are 208
    // pixels. The encoder needs the pixel size, the palette chooser the cell size.
    const int width = frames->width() * scale.x, height = frames->height() * scale.y;

    // First pass: the colours of every frame choose the palette.
    const bool runLength = layout == FrameLayout::kRuns || layout == FrameLayout::kRunsWide ||
                           layout == FrameLayout::kRunsDouble;
    // runLength is true only when a runs layout was named; with auto it is false, as the chooser
    // is set up before any frame is encoded.
    PaletteChooser chooser(choice, runLength, frames->width(), frames->height());
    FilmFrame frame;
    for (size_t n = 1; frames->Next(frame); ++n) {
        chooser.Add(frame);
        progress.Show("choosing colours", n, frames->ExpectedFrames());
    }
    // Comes after the last Add and before the first Map, so that all frames share a palette chosen
    // from the whole film.
    const FilmPalette& palette = chooser.Choose();

    // Second pass: the chunks go to a temporary file, since the header before them names
    // the frame count and chunk types only known at the end.
    FilePtr body;
    if (!body.file) throw std::runtime_error("no temporary file can be made");
    // The encoder gets a bare pointer to the sound, which stays owned here, and a callback that
    // writes into body. Both are declared earlier and so outlive it.
    MovieEncoder encoder(width, height, rateCode, layout, palette, sound.get(), [&](const Bytes& chunk) {
        if (std::fwrite(chunk.data(), 1, chunk.size(), body.file) != chunk.size())
            throw std::runtime_error("the temporary file cannot be written (disk full?)");
    });
    // The first pass ran to the end of the frames; without this the second would find none.
    frames->Rewind();
    for (size_t n = 1; frames->Next(frame); ++n) {
        // Map works on the small frame and ExpandCells then enlarges it, so colours are matched
        // once per cell and not once per pixel.
        encoder.AddFrame(ExpandCells(chooser.Map(frame), width, height, scale));
        progress.Show("encoding", n, frames->ExpectedFrames());
    }
    progress.Done();
    Bytes header = encoder.Finish();
    // Opened only after both passes have succeeded, so a bad frame or a full temporary disk ends
    // the run before the output is touched.
    OutputFile file(out);
    file.Write(header);
    Copy(body.file, file);
    // Reached only when header and chunks have both been written, as a failed read in Copy throws
    // first.
    file.Commit();
    // Copy left the temporary file at its end, so ftell gives the size of the chunks, to which the
    // header's is added.
    if (!quiet)
        std::fprintf(stderr, "%s: %zu frames, %ld bytes\n", ShownName(out, true).c_str(),
                     encoder.frames(), long(header.size()) + std::ftell(body.file));
    return kExitDone;
}

}  // namespace

// RunEncode and OpenSound look options up by the long names listed here, also for those with a
// letter, so a renamed option must change in both places.
ToolCommand EncodeCommand() {
    return {"encode",
            "-o FILE [options] VIDEO | DIR | FRAME.png...",
            "makes a movie file from a video file or PNG frames, and sound",
            "Any video file the system's FFmpeg reads is scaled to --size and shown at --rate;\n"
            "its sound track (or --wav) becomes 8-bit mono at the card's rate. A directory\n"
            "gives its *.png files in name order; frames made for the window (at most 320 x 200)\n"
            "keep their size unless --size is given, larger ones are scaled.\n"
            "Palette: the games keep entries 0 to 127 for their own pictures (0 to 15 the text\n"
            "colours, 16 to 127 the background, counters, score, gun cursor and bullet holes),\n"
            "so by default (--palette game) a film's colours take entries 128 to 255 only.\n"
            "Indexed frames that share one palette keep their indexes where they may; others\n"
            "are reduced to the colours left to them. The wide and double layouts halve the\n"
            "frames themselves.\n",
            {{"out", 'o', "FILE", "the movie file to write (\"-\": standard output)"},
             {"rate", 0, "R",
              "frames per second, 1 to 30: N, N.5 or N+A/B (A below B, B up to 15); 15"},
             {"size", 0, "WxH", "the movie window's size for a video file; 208x160"},
             {"layout", 0, "L", "frame layout: " + FrameLayoutNames() + "; auto"},
             {"palette", 0, "game|full|partial",
              "film colours in entries 128-255 (game), in any of the 256 entries with a full\n"
              "                           palette chunk (full) or a chunk of the used ones (partial); game"},
             {"wav", 0, "FILE", "the sound: a WAV or any sound or film file FFmpeg reads"},
             {"audio-rate", 0, "HZ",
              "8000 or 11000; the sound's own when it is one of them, else 11000"},
             {"no-sound", 0, "", "leave the video file's sound track out"},
             {"quiet", 'q', "", "no progress line and no summary"}},
            true,
            RunEncode};
}
