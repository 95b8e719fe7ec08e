#include "host/game_program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/headless_host.h"
#include "host/host_options.h"
#include "host/input_script.h"
#include "host/interrupt_key.h"
#include "host/script_player.h"
#include "host/wav_writer.h"
#include "machine/dos.h"
#include "machine/standard_pc.h"
#include "machine/trace.h"

namespace host {

namespace {

std::FILE* gTraceFile = nullptr;
WavWriter* gAudioOut = nullptr;

// Runs after the game's own exit handlers (it is registered before the game starts), so
// the trace holds everything up to the last event of the way out.
void CloseTrace() {
    machine::SetTraceSink(nullptr);
    if (gTraceFile && gTraceFile != stderr) std::fclose(gTraceFile);
    gTraceFile = nullptr;
}

// Like the trace, runs after the game's exit handlers, which may still play sound.
void CloseAudioOut() {
    std::string error = gAudioOut->Close();
    if (!error.empty()) std::fprintf(stderr, "--audio-out: %s\n", error.c_str());
}

// Gives what went wrong, or "".
std::string OpenAudioOut(const std::string& name) {
    if (name.empty()) return "";
    gAudioOut = new WavWriter;  // kept to the end of the process, like the machine
    std::string error = gAudioOut->Open(name);
    return error.empty() ? "" : "--audio-out " + name + ": " + error;
}

machine::SoundBlasterConfig SoundCard(const HostOptions& options) {
    machine::SoundBlasterConfig card;
    card.present = options.soundCard.present;
    card.wiring = {options.soundCard.port, options.soundCard.irq, options.soundCard.dma};
    card.sink = gAudioOut;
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

void PrintUsage(const char* program) {
    std::printf("Usage: %s [host options] [game arguments]\n\nHost options:\n", program);
    PrintHostOptions(stdout);
}

// The window joins here as a second host; until then every run is headless.
machine::HostLink& MakeHost(const HostOptions&, machine::Machine& pc) {
    // Kept until the process ends: the game's exit handlers still run the machine.
    return *new HeadlessHost(pc);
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
    gTraceFile = name == "-" ? stderr : std::fopen(name.c_str(), "w");
    return gTraceFile ? "" : "--trace " + name + ": cannot write: " + std::strerror(errno);
}

void StartMachine(const HostOptions& options, std::vector<ScriptEvent> events,
                  const GameEntry& game) {
    machine::StandardPcConfig config;
    config.machine.timeMode = options.speed;
    config.machine.freeConventionalKb = options.memKb;
    config.machine.gameDir = options.dir;
    config.soundBlaster = SoundCard(options);
    machine::Machine& pc = machine::BuildStandardPc(config);
    for (const MountOption& mount : options.mounts) pc.dos().Mount(mount.drive, mount.dir);
    pc.SetHost(&MakeHost(options, pc));
    pc.AddTimedDevice(&pc.Own<ScriptPlayer>(pc, std::move(events)));
    pc.SetQuitHandler(game.exitFromHost);
    machine::SetTraceSink(gTraceFile);
    std::atexit(CloseTrace);
    if (gAudioOut) std::atexit(CloseAudioOut);
    CatchInterruptKey();
}

}  // namespace

int RunGameProgram(int argc, char** argv, const GameEntry& game) {
    const char* program = ProgramName(argc, argv);
    // Kept to the end of the process: the game may hold on to its argv in exit handlers.
    static CommandLine line;
    line = ParseCommandLine(argc, argv);
    if (!line.error.empty()) return Refuse(program, line.error);
    if (line.options.help) {
        PrintUsage(program);
        return 0;
    }
    InputScript script = LoadEvents(line.options);
    if (!script.error.empty()) return Refuse(program, script.error);
    if (std::string error = OpenTrace(line.options.traceFile); !error.empty())
        return Refuse(program, error);
    if (std::string error = OpenAudioOut(line.options.audioOut); !error.empty())
        return Refuse(program, error);

    StartMachine(line.options, std::move(script.events), game);
    return game.programMain(int(line.gameArgs.size()) - 1, line.gameArgs.data());
}

}  // namespace host
