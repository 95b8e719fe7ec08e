#include "host/game_program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "host/frame_recorder.h"
#include "host/headless_host.h"
#include "host/host_options.h"
#include "host/input_script.h"
#include "host/interrupt_key.h"
#include "host/lost_output.h"
#include "host/player_controls.h"
#include "host/script_player.h"
#include "host/settings_file.h"
#include "host/sound_tee.h"
#include "host/watchdog.h"
#include "host/wav_writer.h"
#include "machine/dos/dos.h"
#include "machine/standard_pc.h"
#include "machine/trace.h"

#ifdef DUSK_HAVE_SDL2
#include "host/sdl_host.h"
#endif

namespace host {

namespace {

std::FILE* gTraceFile = nullptr;
std::string gTraceName;
std::FILE* gCom1File = nullptr;  // --com1: what the game sends to the first serial port
std::string gCom1Name;
bool gCom1Lost = false;
WavWriter* gAudioOut = nullptr;
FrameRecorder* gRecorder = nullptr;  // --record; kept to the end of the process

void TraceLost(int error) {
    ReportLostOutput("--trace " + gTraceName + ": cannot write: " + std::strerror(error));
}

// Runs after the game's own exit handlers (it is registered before the game starts), so
// the trace holds everything up to the last event of the way out.
void CloseTrace() {
    machine::SetTraceSink(nullptr);
    if (gTraceFile && gTraceFile != stderr && std::fclose(gTraceFile) != 0) TraceLost(errno);
    gTraceFile = nullptr;
}

// Like the trace, runs after the game's exit handlers, which may still play sound. A failed
// write has been reported when it happened.
void CloseAudioOut() { gAudioOut->Close(); }

// Gives what went wrong, or "".
std::string OpenAudioOut(const std::string& name) {
    if (name.empty()) return "";
    // Kept to the end of the process, like the machine.
    gAudioOut = new WavWriter([](const std::string& error) { ReportLostOutput("--audio-out " + error); });
    std::string error = gAudioOut->Open(name);
    return error.empty() ? "" : "--audio-out " + name + ": " + error;
}

// After the game's exit handlers, whose last frames and sound belong in the recording; or
// from the watchdog, which ends the game.
void FinishRecording() { gRecorder->Finish(); }

// The status the process ends with, once every output's own exit handler has run (it is
// registered before theirs): an output that was lost turns a game's success into
// kOutputLost. Only _Exit can give the process another status from an exit handler.
void EndWithOutputStatus(int status, void*) {
    if (EndStatus(status) == status) return;
    std::fflush(nullptr);
    std::_Exit(EndStatus(status));
}

// Gives what went wrong, or "".
std::string OpenRecording(const std::string& name, const char* program, Aspect aspect) {
    if (name.empty()) return "";
    if (std::string error = MakeRecordFolder(name); !error.empty())
        return "--record " + name + ": " + error;
    gRecorder = new FrameRecorder(name, program, aspect == Aspect::k1x1);
    std::string error = gRecorder->Open();
    return error.empty() ? "" : "--record " + name + ": " + error;
}

machine::SoundBlasterConfig SoundCard(const HostOptions& options) {
    machine::SoundBlasterConfig card;
    card.present = options.soundCard.present;
    card.wiring = {options.soundCard.port, options.soundCard.irq, options.soundCard.dma};
    return card;
}

const char* ProgramName(int argc, char** argv) {
    if (argc < 1 || !argv[0]) return "game";
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

int Refuse(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return kBadHostUsage;
}

void PrintUsage(const char* program, const GameEntry& game) {
    if (game.printUsage)
        game.printUsage(program);
    else
        std::printf("Usage: %s [host options]\n", program);
    std::printf("\nHost options:\n");
    PrintHostOptions(stdout);
    std::string path = SettingsFilePath();
    std::printf("\nSettings file: %s\n  \"key = value\" lines for the host options (without \"--\") "
                "and the\n  keys and buttons; the command line wins. --print-config shows it.\n",
                path.empty() ? "none (neither XDG_CONFIG_HOME nor HOME is set)" : path.c_str());
}

// The front end the options ask for: a window with sound, or none. Made before the machine,
// which takes the sound's sink; kept until the process ends, since the game's exit handlers
// still run the machine.
struct FrontEnd {
    machine::SoundSink* sink = nullptr;
    // Joins the built machine.
    std::function<machine::HostLink&(machine::Machine&, FrameRecorder*, PlayerControls&)> attach;
};

// Gives what went wrong, or "".
std::string OpenFrontEnd(const HostOptions& options, const char* program, FrontEnd* front) {
    if (options.headless) {
        front->attach = [](machine::Machine& pc, FrameRecorder* recorder,
                           PlayerControls&) -> machine::HostLink& {
            return *new HeadlessHost(pc, recorder);
        };
        return "";
    }
#ifdef DUSK_HAVE_SDL2
    std::string error;
    SdlHost* window = SdlHost::Open(options, program, &error).release();
    if (!window) return error + " (--headless runs without a window)";
    front->sink = window->soundSink();
    front->attach = [window](machine::Machine& pc, FrameRecorder* recorder,
                             PlayerControls& controls) -> machine::HostLink& {
        window->Attach(pc, recorder, controls);
        return *window;
    };
    return "";
#else
    (void)program;
    return "this build has no window (--headless runs without one)";
#endif
}

// The script's events with the quit of --until among them.
InputScript LoadEvents(const HostOptions& options) {
    InputScript script;
    if (!options.scriptFile.empty()) script = LoadInputScript(options.scriptFile);
    if (script.error.empty() && options.untilMs) {
        ScriptEvent quit;
        quit.at = machine::Nanoseconds(*options.untilMs) * machine::kMillisecond;
        quit.action = ScriptAction::kQuit;
        AddScriptEvent(script, quit);
    }
    return script;
}

// Gives what went wrong, or "".
std::string OpenTrace(const std::string& name) {
    if (name.empty()) return "";
    gTraceName = name;
    gTraceFile = name == "-" ? stderr : std::fopen(name.c_str(), "w");
    return gTraceFile ? "" : "--trace " + name + ": cannot write: " + std::strerror(errno);
}

std::string OpenCom1(const std::string& name) {
    if (name.empty()) return "";
    gCom1Name = name;
    gCom1File = std::fopen(name.c_str(), "wb");
    return gCom1File ? "" : "--com1 " + name + ": cannot write: " + std::strerror(errno);
}

// Said once; what the port sends after that is let go.
void Com1Lost(int error) {
    if (gCom1Lost) return;
    gCom1Lost = true;
    ReportLostOutput("--com1 " + gCom1Name + ": cannot write: " + std::strerror(error));
}

void SendToCom1(uint8_t byte) {
    if (!gCom1Lost && std::fputc(byte, gCom1File) == EOF) Com1Lost(errno);
}

// After the game's exit handlers, which may still send.
void CloseCom1() {
    if (std::fclose(gCom1File) != 0) Com1Lost(errno);
}

void StartMachine(const HostOptions& options, std::vector<ScriptEvent> events,
                  const GameEntry& game, const FrontEnd& front, const char* program) {
    machine::StandardPcConfig config;
    config.machine.timeMode = options.speed;
    config.machine.freeConventionalKb = options.memKb;
    config.machine.gameDir = options.dir;
    config.machine.sound = BothSinks(gAudioOut, front.sink);
    config.soundBlaster = SoundCard(options);
    if (gCom1File) config.com1.sink = SendToCom1;
    if (gRecorder) config.machine.sound = BothSinks(config.machine.sound, gRecorder->soundSink());
    machine::Machine& pc = machine::BuildStandardPc(config);
    for (const MountOption& mount : options.mounts) pc.dos().Mount(mount.drive, mount.dir);
    if (options.seed) pc.dos().SetTimeOfDay(*options.seed);
    FrameRecorder* recorder = gRecorder;
    PlayerControls& controls = pc.Own<PlayerControls>(pc, options.inputMap, game.menuIcon);
    pc.SetHost(&front.attach(pc, recorder, controls));
    // Stopped before the front end's own exit handler, which may wait for the player.
    StartWatchdog(pc, program, game.playingScene);
    std::atexit(StopWatchdog);
    pc.Own<ScriptPlayer>(pc, controls, std::move(events));
    pc.SetQuitHandler(game.exitFromHost);
    machine::SetTraceSink(gTraceFile, TraceLost);
    std::atexit(CloseTrace);
    if (gAudioOut) std::atexit(CloseAudioOut);
    if (gCom1File) std::atexit(CloseCom1);
    if (gRecorder) {
        std::atexit(FinishRecording);
        SetWatchdogLastWords(FinishRecording);
    }
    CatchInterruptKey();
}

}  // namespace

int RunGameProgram(int argc, char** argv, const GameEntry& game) {
    const char* program = ProgramName(argc, argv);
    SetLostOutputProgram(program);
    // Kept to the end of the process: the game may hold on to its argv in exit handlers.
    static CommandLine line;
    line = ParseCommandLine(argc, argv);
    if (!line.error.empty()) return Refuse(program, line.error);
    // --help and --version answer whatever the settings file holds.
    if (!line.options.help && !line.options.version) {
        const std::string path = SettingsFilePath();
        Settings settings = LoadSettings(path);
        if (!settings.error.empty()) return Refuse(program, settings.error);
        line = ParseCommandLine(argc, argv, settings.options);
        if (!line.error.empty()) return Refuse(program, line.error);
        if (line.options.printConfig) {
            std::fputs(FormatSettings(line.options, path).c_str(), stdout);
            return 0;
        }
    }
    if (line.options.help) {
        PrintUsage(program, game);
        return 0;
    }
    if (line.options.version) {
        std::printf("%s %s\n", program, DUSK_VERSION);
        return 0;
    }
    InputScript script = LoadEvents(line.options);
    if (!script.error.empty()) return Refuse(program, script.error);
    if (std::string error = OpenTrace(line.options.traceFile); !error.empty())
        return Refuse(program, error);
    if (std::string error = OpenAudioOut(line.options.audioOut); !error.empty())
        return Refuse(program, error);
    if (std::string error = OpenCom1(line.options.com1File); !error.empty())
        return Refuse(program, error);
    if (std::string error = OpenRecording(line.options.record, program, line.options.aspect);
        !error.empty())
        return Refuse(program, error);

    FrontEnd front;
    if (std::string error = OpenFrontEnd(line.options, program, &front); !error.empty())
        return Refuse(program, error);
    static bool statusHandled = false;  // a test may run several games in one process
    if (!statusHandled) on_exit(EndWithOutputStatus, nullptr);
    statusHandled = true;
    StartMachine(line.options, std::move(script.events), game, front, program);
    int status = game.programMain(int(line.gameArgs.size()) - 1, line.gameArgs.data());
    StopWatchdog();
    return status;
}

}  // namespace host
