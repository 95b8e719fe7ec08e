// A machine whose game directory is a fresh temporary directory, and helpers to put files
// there and names into machine memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "tests/support/temp_dir.h"

namespace machine {

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool HostFileExists(const std::string& path) { return std::filesystem::exists(path); }

// The game directory is a subfolder, so that tests can place files just outside it.
class DosTest : public testing::Test {
protected:
    static MachineSettings Settings(const std::string& gameDir) {
        MachineSettings s;
        s.timeMode = TimeMode::kManual;
        s.gameDir = gameDir;
        return s;
    }
    static std::string MakeDir(const std::string& path) {
        std::filesystem::create_directories(path);
        return path;
    }
    std::string Game(const std::string& name) const { return gameDir_ + "/" + name; }
    Dos& dos() { return machine_.dos(); }

    // Puts an ASCIIZ name into machine memory at `at`.
    void PutName(FarPtr at, const std::string& name) {
        machine_.mem().CopyIn(at.Linear(), name.c_str(), name.size() + 1);
    }

    test_support::TempDir temp_;
    std::string gameDir_ = MakeDir(temp_.File("game"));
    Machine machine_{Settings(gameDir_)};
};

}  // namespace machine
