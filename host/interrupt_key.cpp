/*
 * A SIGINT handler sets a flag for polling and restores the default action for the next SIGINT.
 */
#include "host/interrupt_key.h"

#include <csignal>

namespace host {

namespace {

volatile std::sig_atomic_t gPressed = 0;

void OnInterruptKey(int) {
    gPressed = 1;
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace

void CatchInterruptKey() { std::signal(SIGINT, OnInterruptKey); }

bool InterruptKeyPressed() { return gPressed != 0; }

}  // namespace host
