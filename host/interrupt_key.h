// Ctrl+C at the terminal ends the game as closing the window does. The signal only sets a
// flag; the host passes it to the machine at its next retrace. A second Ctrl+C stops the
// process at once, for a game that no longer answers.
#pragma once

namespace host {

void CatchInterruptKey();
bool InterruptKeyPressed();

}  // namespace host
