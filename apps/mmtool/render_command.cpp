/*
 * Plays a movie through the game's player, either writing its screens as numbered pictures
 * (RunRender) or showing it in real time (RunPlay). Both start from RequestFrom, which turns the
 * command line into a RenderRequest, then add a sound sink where there is one and hand the request
 * to PlayThroughEngine. RunRender passes a callback that receives the pictures; RunPlay passes
 * none and, when built with SDL2, attaches a window to the machine instead.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/mmtool/commands.h"
#include "host/sound_tee.h"
#include "host/wav_writer.h"
#include "tools/assets/png_image.h"
#include "tools/check/movie_check.h"
#include "tools/file_bytes.h"
#include "tools/film/movie_render.h"
#include "tools/film/movie_report.h"

#ifdef DUSK_HAVE_SDL2
#include "host/sdl_host.h"
#endif

namespace {

// Through a temporary file, as every picture the tools write.
void WritePpm(const std::string& path, const uint8_t* rgb) {
    // Binary PPM: width, height and largest sample value as text, then 320 * 200 * 3 = 192000
    // bytes of RGB with nothing between the rows.
    static const std::string kHeader = "P6\n320 200\n255\n";
    OutputFile file(path);
    file.Write(reinterpret_cast<const uint8_t*>(kHeader.data()), kHeader.size());
    file.Write(rgb, 320 * 200 * 3);
    file.Commit();
}

// A film cut short plays only up to its cut, as check and lib say: it is refused.
void RefuseCutFilm(const RenderRequest& request) {
    Bytes file = ReadFileBytes(request.file);
    // For a library only the span of the chosen entry is checked, its name made from the scene's
    // (scene28 becomes scene28.mm). A plain movie, or a library without a scene, is taken from 0
    // to its full size.
    auto [start, end] = IsLibrary(file) && request.scene
                            ? EntryStream(file, request.file, *request.scene + ".mm")
                            : std::pair<size_t, size_t>{0, file.size()};
    // Only a cut stops the command; other problems of the stream are not looked at here.
    std::string cut = CheckStream(file, start, end).cut;
    if (!cut.empty()) throw std::runtime_error(request.file + ": " + cut);
}

// "X,MARGIN": the movie window's left column and bottom margin.
void ParseWindow(const std::string& text, int16_t* x, int16_t* margin) {
    // Splits at the first comma, so 56,32 gives column 56 and margin 32. The limits passed below
    // are those of a 320 by 200 screen, and fit int16_t.
    size_t comma = text.find(',');
    if (comma == std::string::npos) throw UsageError("--window " + text + ": X,MARGIN is needed");
    *x = int16_t(ParseNumber("window", text.substr(0, comma), 0, 319));
    *margin = int16_t(ParseNumber("window", text.substr(comma + 1), 0, 199));
}

// windowX and bottomMargin are set only when --window is given; otherwise the request keeps the
// values it was made with.
RenderRequest RequestFrom(const CommandLine& line) {
    if (line.positionals().size() != 1) throw UsageError("one movie or library file is needed");
    RenderRequest request;
    request.file = line.positionals()[0];
    request.scene = line.Value("scene");
    if (auto window = line.Value("window"))
        ParseWindow(*window, &request.windowX, &request.bottomMargin);
    return request;
}

int RunRender(const CommandLine& line) {
    RenderRequest request = RequestFrom(line);
    std::string dir = line.Required("out");
    std::string format = line.Value("format").value_or("ppm");
    if (format != "ppm" && format != "png")
        throw UsageError("--format " + format + ": ppm or png is needed");
    // The first picture stands for the whole series in the overwrite question: for DIR out and
    // format png it is out/00001.png.
    std::vector<std::string> outputs = {(std::filesystem::path(dir) / ("00001." + format)).string()};
    if (auto audioOut = line.Value("audio-out")) outputs.push_back(*audioOut);
    if (!MayWrite(outputs, {request.file}, ExistingOutputPolicy(line))) return kExitDone;
    // Comes before the directory is made and the sound file opened, so a refused film leaves
    // neither behind.
    RefuseCutFilm(request);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw std::runtime_error(dir + ": cannot be made (" + error.message() + ")");
    // Declared outside the test below because request.sound points to it until PlayThroughEngine
    // returns.
    host::WavWriter wav;
    std::optional<std::string> audioOut = line.Value("audio-out");
    if (audioOut) {
        if (std::string failure = wav.Open(*audioOut); !failure.empty())
            throw std::runtime_error(*audioOut + ": " + failure);
        request.sound = &wav;
    }
    int frames = 0;
    PlayThroughEngine(request, [&](int frame, const uint8_t* rgb) {
        // Sixteen bytes hold any int: the longest name, -2147483648.ppm, is 15 characters and the
        // terminator. Frame 12 in png gives 00012.png.
        char name[16];
        std::snprintf(name, sizeof name, "%05d.%s", frame, format.c_str());
        std::string path = (std::filesystem::path(dir) / name).string();
        if (format == "png")
            WritePngRgb(path, rgb, 320, 200);
        else
            WritePpm(path, rgb);
        // Pictures are numbered from 1, so the last number is also the count, and 0 remains when
        // no picture came.
        frames = frame;
    });
    if (!line.Has("quiet")) std::cerr << dir << ": " << frames << " pictures\n";
    if (audioOut) {
        // Closed here and not left to the destructor, so that a failure to finish the file is
        // reported and fails the command.
        if (std::string failure = wav.Close(); !failure.empty())
            throw std::runtime_error(*audioOut + ": " + failure);
    }
    return kExitDone;
}

int RunPlay(const CommandLine& line) {
    RenderRequest request = RequestFrom(line);
    // Without --audio-out a play writes no file, so there is nothing to ask about.
    if (auto audioOut = line.Value("audio-out"))
        if (!MayWrite({*audioOut}, {request.file}, ExistingOutputPolicy(line))) return kExitDone;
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
    // Joins the window's sound to the WAV writer set above, so that one play can be heard and
    // recorded together.
    request.sound = host::BothSinks(request.sound, window->soundSink());
    request.attach = [window](machine::Machine& m) {
        window->Attach(m, nullptr, m.Own<host::PlayerControls>(m, host::InputMap(), host::PicturePoint{}));
        m.SetHost(window);
        // std::exit destroys static objects but not the locals of functions still running; this is
        // why the WAV writer above is static.
        m.SetQuitHandler([] { std::exit(0); });
    };
#endif
    PlayThroughEngine(request, nullptr);
    return kExitDone;
}

// These three options are shared by render and play, which keeps their help the same and lets
// RequestFrom read the first two for either command.
const OptionShape kSceneOption{"scene", 0, "NAME",
                               "the library entry, named as a scene (\".mm\" is appended)"};
const OptionShape kWindowOption{"window", 0, "X,MARGIN",
                                "the movie window's left column and bottom margin; 56,32"};
const OptionShape kAudioOutOption{"audio-out", 0, "FILE.wav",
                                  "the sound card's output, silence included, as a WAV file"};

}  // namespace

ToolCommand RenderCommand() {
    return {"render",
            "FILE [--scene NAME] [--window X,MARGIN] -o DIR [--format ppm|png] [--audio-out FILE.wav]",
            "plays a movie through the game's player and writes its screens",
            "The movie (or the library's entry) plays on the emulated PC, headless and in fast\n"
            "mode; the screen is written once the movie is open (00001) and after every step\n"
            "that showed a frame (00002, ...) as DIR/NNNNN.ppm or .png.\n",
            {kSceneOption, kWindowOption,
             {"out", 'o', "DIR", "where the pictures go (made when missing)"},
             {"format", 0, "ppm|png", "picture format; ppm"},
             kAudioOutOption},
            true,
            RunRender};
}

ToolCommand PlayCommand() {
    return {"play",
            "FILE [--scene NAME] [--window X,MARGIN] [--audio-out FILE.wav]",
            "plays a movie in real time in a window",
            "The movie (or the library's entry) plays through the game's player on the emulated\n"
            "PC, in a window with its sound; closing the window stops it.\n",
            {kSceneOption, kWindowOption, kAudioOutOption},
            true,
            RunPlay};
}
