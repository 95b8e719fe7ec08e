// What the fuzz targets share: a game directory of the process's own, the input as files in
// it, and an emulated PC made afresh for each input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The current machine for one input, gone with it.
class FreshPc {
public:
    explicit FreshPc(const machine::StandardPcConfig& config = PcConfig());
    machine::Machine& machine() { return *pc_; }

private:
    std::unique_ptr<machine::Machine> pc_;
};

// An input that stands for several files holds them one after the other, each ended by this
// line; the last needs none. Missing files are empty.
inline constexpr std::string_view kFileSeparator = "\n--next-file--\n";
std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size, size_t files);

}  // namespace fuzz
