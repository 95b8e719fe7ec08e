// assettool: makes the game's pictures and sounds from picture and sound files, and turns them
// back into PNG and WAV for a look.
#include <string>
#include <vector>

#include "tools/assets/asset_tool.h"
#include "tools/command_line.h"

namespace {

using Args = std::vector<std::string>;

// Reads --palette as FIRST,COUNT, split at the first comma: "16,112" gives first 16 and count 112,
// which is entries 16 to 127. Each number is held to 0 to 255 on its own. Without the option the
// caller's fallback comes back, as ani and vga have different defaults.
PaletteRange ParsePalette(const CommandLine& line, PaletteRange fallback) {
    std::optional<std::string> text = line.Value("palette");
    if (!text) return fallback;
    size_t comma = text->find(',');
    if (comma == std::string::npos) throw UsageError("--palette takes FIRST,COUNT");
    return {int(ParseNumber("palette", text->substr(0, comma), 0, 255)),
            int(ParseNumber("palette", text->substr(comma + 1), 0, 255))};
}

// The positionals, checked for their count; the first `outputs` of them are written.
const Args& Files(const CommandLine& line, size_t least, size_t most) {
    // The reference points into the command line's own list, so it is good only as long as line
    // lives.
    const Args& p = line.positionals();
    if (p.size() < least || p.size() > most)
        throw UsageError(p.size() < least ? "too few files given" : "too many files given");
    return p;
}

// For the commands that make game files: the first positional is the output and the rest are
// inputs. Files has to run before this, because p[0] is taken without a look at the count. When
// the answer is false the callers end with kExitDone and write nothing.
bool MayWriteFirst(const CommandLine& line) {
    const Args& p = line.positionals();
    return MayWrite({p[0]}, Args(p.begin() + 1, p.end()), ExistingOutputPolicy(line));
}

// For the show commands, whose input comes first. The output is handed in because show-ani writes
// names built from its argument, not the argument itself.
bool MayWriteLast(const CommandLine& line, const std::string& output) {
    return MayWrite({output}, {line.positionals()[0]}, ExistingOutputPolicy(line));
}

int RunAni(const CommandLine& line) {
    // At least two names: the output and one frame.
    const Args& p = Files(line, 2, 1000);
    int transparent = 0;
    if (auto text = line.Value("transparent"))
        transparent = int(ParseNumber("transparent", *text, 0, 255));
    if (!MayWriteFirst(line)) return kExitDone;
    // With OUT.ani a.png b.png, the frames are a.png and b.png, in the order given. The empty
    // range stands for no palette part.
    MakeAni({p.begin() + 1, p.end()}, p[0], ParsePalette(line, {}), transparent);
    return kExitDone;
}

int RunVga(const CommandLine& line) {
    const Args& p = Files(line, 2, 2);
    // Parsed before MayWriteFirst, so a malformed --palette ends the command before the output is
    // considered. The default is 112 entries from 16, so the last is 127.
    PaletteRange palette = ParsePalette(line, {16, 112});
    if (!MayWriteFirst(line)) return kExitDone;
    MakeBackground(p[1], p[0], palette);
    return kExitDone;
}

int RunSound(const CommandLine& line) {
    const Args& p = Files(line, 2, 2);
    uint32_t rate = 11000;
    if (auto text = line.Value("rate")) {
        // The range only turns away far values; the next line leaves just its two ends. 9000
        // passes here and is refused there.
        rate = uint32_t(ParseNumber("rate", *text, 8000, 11000));
        if (rate != 8000 && rate != 11000) throw UsageError("--rate " + *text + ": 8000 or 11000 is needed");
    }
    if (!MayWriteFirst(line)) return kExitDone;
    MakeSound(p[1], p[0], rate);
    return kExitDone;
}

int RunShowAni(const CommandLine& line) {
    const Args& p = Files(line, 2, 2);
    // The second positional is a prefix, so the name checked is that of the first PNG: shot
    // becomes shot00.png.
    if (!MayWriteLast(line, p[1] + "00.png")) return kExitDone;
    ShowAni(p[0], p[1]);
    return kExitDone;
}

int RunShowVga(const CommandLine& line) {
    const Args& p = Files(line, 2, 2);
    if (!MayWriteLast(line, p[1])) return kExitDone;
    ShowBackground(p[0], p[1]);
    return kExitDone;
}

int RunShowSound(const CommandLine& line) {
    const Args& p = Files(line, 2, 2);
    int rate = 11000;
    // Any whole rate in the range will do here, unlike RunSound's two, because it is the rate
    // written in the WAV header.
    if (auto text = line.Value("rate")) rate = int(ParseNumber("rate", *text, 1000, 48000));
    if (!MayWriteLast(line, p[1])) return kExitDone;
    ShowSound(p[0], p[1], rate);
    return kExitDone;
}

// Shared by ani and vga, so it names no default; their own help texts do.
const OptionShape kPaletteOption{"palette", 0, "FIRST,COUNT",
                                 "the palette part: the pictures' entries FIRST to FIRST + COUNT - 1"};

}  // namespace

// Each entry ties a command's help and options to the function that runs it. The option names must
// match the strings the Run functions pass to Value. The true before the function stands with
// commands that consult ExistingOutputPolicy.
int main(int argc, char** argv) {
    const Tool assettool{
        "assettool",
        "makes the game's pictures and sounds from picture and sound files, and shows them again",
        {{"ani", "OUT.ani FRAME... [--palette FIRST,COUNT] [--transparent INDEX]",
          "an animation of up to 50 frames, from any pictures",
          "Pixels of the transparent index (and transparent ones of a full-colour picture) are\n"
          "left out. The palette part is none unless given: indexed frames of one palette\n"
          "whose pixels lie in the part keep their indexes; any others are reduced to the\n"
          "part's entries, with a line saying how many colours were merged.\n",
          {kPaletteOption,
           {"transparent", 0, "INDEX", "the index left out of the frames; 0"}},
          true,
          RunAni},
         {"vga", "OUT.vga PICTURE [--palette FIRST,COUNT]",
          "the background, from any picture of at most 320 x 200",
          "The palette part is entries 16 to 127 unless given, the game's pictures' part (0 to\n"
          "15 are the text colours, 128 to 255 the films'). An indexed picture whose pixels lie\n"
          "in the part keeps its indexes; any other (RGB, grey, JPEG, pixels outside the part,\n"
          "which are reported) is reduced to the part, with a line saying how many colours\n"
          "were merged.\n",
          {kPaletteOption},
          true,
          RunVga},
         {"sound", "OUT.8b SOUND [--rate HZ]", "a sound effect from a WAV or any sound file",
          "The sound is made 8-bit unsigned mono at the film sound's rate; it must be shorter\n"
          "than 64 KiB then (about 6 seconds at 11000 Hz).\n",
          {{"rate", 0, "HZ", "8000 or 11000, as the game's film sound; 11000"}},
          true,
          RunSound},
         {"show-ani", "IN.ani PREFIX", "one PNG per frame: PREFIX00.png, PREFIX01.png, ...", "",
          {}, true, RunShowAni},
         {"show-vga", "IN.vga OUT.png", "the background as a PNG", "", {}, true, RunShowVga},
         {"show-sound", "IN.8b OUT.wav [--rate HZ]", "a sound effect as a WAV file", "",
          {{"rate", 0, "HZ", "the sample rate written in the WAV file; 11000"}},
          true,
          RunShowSound}}};
    return RunTool(assettool, argc, argv);
}
