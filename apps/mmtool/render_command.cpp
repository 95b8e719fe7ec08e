#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "host/sound_tee.h"
#include "host/wav_writer.h"
#include "tools/movie_render.h"
#include "tools/png_image.h"

#ifdef DUSK_HAVE_SDL2
#include "host/sdl_host.h"
#endif

namespace {

const char kRenderHelp[] =
    "usage: mmtool render FILE [--scene NAME] [--window X,MARGIN] --out DIR [--format ppm|png]\n"
    "                          [--audio-out FILE.wav]\n"
    "Plays the movie (or the library's entry) through the game's player on the emulated PC,\n"
    "headless and in fast mode, and writes the screen once the movie is open (00001) and\n"
    "after every step that showed a frame (00002, ...) as DIR/NNNNN.ppm or .png.\n"
    "  --scene NAME        the library entry, named as a scene (\".mm\" is appended)\n"
    "  --window X,MARGIN   the movie window's left column and bottom margin; 56,32\n"
    "  --out DIR           where the pictures go (made when missing)\n"
    "  --format ppm|png    picture format; ppm\n"
    "  --audio-out FILE.wav  the sound card's output, silence included, as a WAV file\n";

const char kPlayHelp[] =
    "usage: mmtool play FILE [--scene NAME] [--window X,MARGIN] [--audio-out FILE.wav]\n"
    "Plays the movie (or the library's entry) in real time through the game's player on the\n"
    "emulated PC, in a window with its sound; closing the window stops it.\n"
    "  --scene NAME        the library entry, named as a scene (\".mm\" is appended)\n"
    "  --window X,MARGIN   the movie window's left column and bottom margin; 56,32\n"
    "  --audio-out FILE.wav  the sound card's output, silence included, as a WAV file\n";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void WritePpm(const std::string& path, const uint8_t* rgb) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    bool ok = file && std::fprintf(file.get(), "P6\n320 200\n255\n") > 0 &&
              std::fwrite(rgb, 1, 320 * 200 * 3, file.get()) == 320 * 200 * 3;
    if (!ok || std::fclose(file.release()) != 0)
        throw std::runtime_error(path + ": cannot be written");
}

RenderRequest RequestFrom(const CommandLine& line) {
    if (line.positionals().size() != 1) throw UsageError("one movie or library file is needed");
    RenderRequest request;
    request.file = line.positionals()[0];
    request.scene = line.Value("scene");
    if (auto window = line.Value("window"))
        ParseWindow(*window, &request.windowX, &request.bottomMargin);
    return request;
}

}  // namespace

int RunRender(const Args& args) {
    CommandLine line(
        args,
        {{"help", false}, {"scene", true}, {"window", true}, {"out", true}, {"format", true},
         {"audio-out", true}});
    if (line.Has("help")) {
        std::fputs(kRenderHelp, stdout);
        return 0;
    }
    RenderRequest request = RequestFrom(line);
    std::string dir = line.Required("out");
    std::string format = line.Value("format").value_or("ppm");
    if (format != "ppm" && format != "png")
        throw UsageError("--format " + format + ": ppm or png is needed");
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw std::runtime_error(dir + ": cannot be made (" + error.message() + ")");
    host::WavWriter wav;
    std::optional<std::string> audioOut = line.Value("audio-out");
    if (audioOut) {
        if (std::string failure = wav.Open(*audioOut); !failure.empty())
            throw std::runtime_error(*audioOut + ": " + failure);
        request.sound = &wav;
    }
    int frames = 0;
    PlayThroughEngine(request, [&](int frame, const uint8_t* rgb) {
        char name[16];
        std::snprintf(name, sizeof name, "%05d.%s", frame, format.c_str());
        std::string path = (std::filesystem::path(dir) / name).string();
        if (format == "png")
            WritePngRgb(path, rgb, 320, 200);
        else
            WritePpm(path, rgb);
        frames = frame;
    });
    std::cerr << dir << ": " << frames << " pictures\n";
    if (audioOut) {
        if (std::string failure = wav.Close(); !failure.empty())
            throw std::runtime_error(*audioOut + ": " + failure);
    }
    return 0;
}

int RunPlay(const Args& args) {
    CommandLine line(args,
                     {{"help", false}, {"scene", true}, {"window", true}, {"audio-out", true}});
    if (line.Has("help")) {
        std::fputs(kPlayHelp, stdout);
        return 0;
    }
    RenderRequest request = RequestFrom(line);
    request.timeMode = machine::TimeMode::kReal;
    // Closed by its destructor at exit, which is also how a closed window ends the play.
    static host::WavWriter wav;
    if (std::optional<std::string> audioOut = line.Value("audio-out")) {
        if (std::string failure = wav.Open(*audioOut); !failure.empty())
            throw std::runtime_error(*audioOut + ": " + failure);
        request.sound = &wav;
    }
#ifdef DUSK_HAVE_SDL2
    std::string error;
    // Kept to the end of the process, like the machine it shows.
    host::SdlHost* window = host::SdlHost::Open(host::HostOptions{}, "mmtool", &error).release();
    if (!window) throw std::runtime_error(error);
    request.sound = host::BothSinks(request.sound, window->soundSink());
    request.attach = [window](machine::Machine& m) {
        window->Attach(m, nullptr);
        m.SetHost(window);
        m.SetQuitHandler([] { std::exit(0); });
    };
#endif
    PlayThroughEngine(request, nullptr);
    return 0;
}
