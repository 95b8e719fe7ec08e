/*
 * Serves the int 21h calls that set or get an interrupt vector in machine memory and refuses every
 * other function with carry set. The destructor closes the host files still open.
 */
#include "machine/dos.h"

#include "machine/machine.h"

namespace machine {

Dos::Dos(Machine& machine, uint32_t freeConventionalKb, std::string gameDir)
    : machine_(machine), gameDir_(std::move(gameDir)) {
    (void)freeConventionalKb;
}

Dos::~Dos() {
    // A null entry is a closed handle, which fclose must not be given.
    for (std::FILE* f : files_)
        if (f) std::fclose(f);
}

void Dos::Service(Regs& r) {
    switch (r.ah()) {
        case 0x25:
            machine_.mem().SetVector(r.al(), FarPtr{r.ds, r.dx});
            break;
        case 0x35: {
            FarPtr v = machine_.mem().Vector(r.al());
            r.es = v.seg;
            r.bx = v.off;
            break;
        }
        default:
            r.carry = true;
            r.ax = 1;  // invalid function
            break;
    }
}

}  // namespace machine
