/*
 * Gives a fuzz input its surroundings: a temporary game folder, the files cut from its bytes, and
 * an emulated PC. The first call of GameDir makes the folder and registers its removal at exit;
 * WriteGameFile and PcConfig both go through it, so the files written are those the machine is
 * pointed at. A FreshPc must be destroyed before the next is made.
 */
#include "fuzz/support/fuzz_pc.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>

namespace fuzz {

namespace {

void RemoveGameDir() { std::filesystem::remove_all(GameDir()); }

std::string MakeGameDir() {
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "dusk-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("dusk fuzz: cannot make a game directory");
        std::abort();
    }
    int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) {
        // Flushed first, so that text printed earlier still goes to the old stdout; later output
        // is discarded, while stderr stays open for messages.
        std::fflush(stdout);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    return pattern;
}

}  // namespace

const std::string& GameDir() {
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const std::string* dir = [] {
        auto* made = new std::string(MakeGameDir());
        std::atexit(RemoveGameDir);
        return made;
    }();
    return *dir;
}

void WriteGameFile(const std::string& name, std::string_view bytes) {
    std::ofstream(std::filesystem::path(GameDir()) / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

machine::StandardPcConfig PcConfig() {
    machine::StandardPcConfig config;
    config.machine.timeMode = machine::TimeMode::kFast;
    config.machine.gameDir = GameDir();
    return config;
}

namespace {
alignas(machine::Machine) unsigned char machineRoom[sizeof(machine::Machine)];
bool machineRoomTaken = false;
}  // namespace

FreshPc::FreshPc(const machine::StandardPcConfig& config) {
    if (machineRoomTaken) {
        std::fputs("dusk fuzz: one FreshPc at a time\n", stderr);
        std::abort();
    }
    machineRoomTaken = true;
    pc_ = new (machineRoom) machine::Machine(config.machine);
    machine::InstallStandardDevices(*pc_, config);
}

FreshPc::~FreshPc() {
    pc_->~Machine();
    machineRoomTaken = false;
}

std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size, size_t files) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < files) {
        size_t end = rest.find(kFileSeparator);
        if (end == std::string_view::npos) break;
        parts.push_back(rest.substr(0, end));
        rest.remove_prefix(end + kFileSeparator.size());
    }
    // The last file takes the rest, separators included, and resize pads with empty views: two
    // files asked of an input without a separator are the whole input and an empty one. The views
    // point into the input and must not outlive it.
    parts.push_back(rest);
    parts.resize(files);
    return parts;
}

}  // namespace fuzz
