#include "host/headless_host.h"

#include "host/interrupt_key.h"

namespace host {

void HeadlessHost::OnRetrace() {
    if (InterruptKeyPressed()) machine_.RequestQuit();
}

}  // namespace host
