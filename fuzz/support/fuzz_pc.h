// What the fuzz targets share: a game directory of the process's own, the input as files in
// it, and an emulated PC made afresh for each input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"
#include "machine/standard_pc.h"

namespace fuzz {

// Made on first use (in /dev/shm when there is one) and removed when the process ends. The
// game's standard output goes nowhere from then on: its messages would only slow the run.
const std::string& GameDir();
void WriteGameFile(const std::string& name, std::string_view bytes);

// A standard PC on GameDir(), fast time, the devices as a player has them.
machine::StandardPcConfig PcConfig();

// The current machine for one input, gone with it (the files it had open closed). Every one is made in the same place: a
// machine holds its megabyte of memory and its port map itself, and memory that stays mapped
// costs nothing to clear, where a new mapping for each input would cost more than most
// readers do. One at a time.
class FreshPc {
public:
    explicit FreshPc(const machine::StandardPcConfig& config = PcConfig());
    ~FreshPc();
    FreshPc(const FreshPc&) = delete;
    FreshPc& operator=(const FreshPc&) = delete;
    machine::Machine& machine() { return *pc_; }

private:
    machine::Machine* pc_;
};

// An input that stands for several files holds them one after the other, each ended by this
// line; the last needs none. Missing files are empty.
inline constexpr std::string_view kFileSeparator = "\n--next-file--\n";
std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size, size_t files);

}  // namespace fuzz
