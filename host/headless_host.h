// The host without a window or a sound device: the machine runs alone, fed only by the
// input script, for tests, tools and runs on machines without a display.
#pragma once
#include "machine/machine.h"

namespace host {

class HeadlessHost final : public machine::HostLink {
public:
    explicit HeadlessHost(machine::Machine& machine) : machine_(machine) {}
    void OnRetrace() override;

private:
    machine::Machine& machine_;
};

}  // namespace host
