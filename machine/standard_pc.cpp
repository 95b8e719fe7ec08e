#include "machine/standard_pc.h"

namespace machine {

Machine& BuildStandardPc(const StandardPcConfig& config) {
    // Lives until the process ends: the game's exit handlers still use it.
    auto* pc = new Machine(config.machine);
    return *pc;
}

}  // namespace machine
