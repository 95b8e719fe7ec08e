// The host without a window or a sound device: the machine runs alone, fed only by the
// input script, for tests, tools and runs on machines without a display.
#pragma once
#include "host/frame_recorder.h"
#include "machine/machine.h"

namespace host {

class HeadlessHost final : public machine::HostLink {
public:
    // `recorder` (may be null) gets every presented frame.
    HeadlessHost(machine::Machine& machine, FrameRecorder* recorder)
        : machine_(machine), recorder_(recorder) {}
    void OnRetrace() override;

private:
    machine::Machine& machine_;
    FrameRecorder* recorder_;
};

}  // namespace host
