/*
 * At each retrace, hands the last frame to the recorder and turns a pressed interrupt key into a
 * quit request.
 */
#include "host/headless_host.h"

#include "host/interrupt_key.h"
#include "machine/hardware/vga.h"

namespace host {

void HeadlessHost::OnRetrace() {
    if (recorder_ && machine_.vga()) recorder_->Present(machine_.vga()->LastFrame(), machine_.Now());
    if (InterruptKeyPressed()) machine_.RequestQuit();
}

}  // namespace host
