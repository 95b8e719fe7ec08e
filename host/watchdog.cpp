#include "host/watchdog.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace host {

namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(100);
constexpr int kLooksToGiveUp = 10;  // a second

struct Watch {
    std::mutex mutex;
    std::condition_variable stopped;
    bool stop = false;
    std::thread thread;
};

Watch* gWatch = nullptr;
std::atomic<bool> gPaused{false};
void (*gLastWords)() = nullptr;

// The game's standard output, unless it is in the middle of writing it (then it stays as
// it is: waiting for it could be waiting forever).
void FlushStdout() {
    if (ftrylockfile(stdout) != 0) return;
    fflush_unlocked(stdout);
    funlockfile(stdout);
}

[[noreturn]] void GiveUp(const std::string& program, const char* (*playingScene)()) {
    // The game's thread no longer runs the machine, so the scene it was left in stays put.
    const char* scene = playingScene ? playingScene() : nullptr;
    FlushStdout();
    std::fprintf(stderr, "%s: the game stopped responding at %s\n", program.c_str(),
                 scene ? scene : "start-up");
    std::fflush(stderr);
    RunWatchdogLastWords();
    std::_Exit(kNotResponding);
}

// Counting looks rather than measuring time: a process that was suspended is not taken for
// a game that hangs.
void Run(Watch* watch, const machine::Machine* machine, std::string program,
         const char* (*playingScene)()) {
    uint64_t lastProgress = machine->Progress();
    int stillLooks = 0, quitLooks = 0;
    std::unique_lock<std::mutex> lock(watch->mutex);
    while (!watch->stopped.wait_for(lock, kLookEvery, [watch] { return watch->stop; })) {
        uint64_t progress = machine->Progress();
        stillLooks = progress == lastProgress && !gPaused.load() ? stillLooks + 1 : 0;
        lastProgress = progress;
        quitLooks = machine->QuitWaiting() ? quitLooks + 1 : 0;
        if (stillLooks >= kLooksToGiveUp || quitLooks >= kLooksToGiveUp)
            GiveUp(program, playingScene);
    }
}

}  // namespace

void StartWatchdog(const machine::Machine& machine, const char* program,
                   const char* (*playingScene)()) {
    if (gWatch) return;
    gWatch = new Watch;  // kept to the end of the process, like the machine it watches
    gWatch->thread = std::thread(Run, gWatch, &machine, std::string(program), playingScene);
}

void SetWatchdogLastWords(void (*lastWords)()) { gLastWords = lastWords; }

void RunWatchdogLastWords() {
    if (gLastWords) gLastWords();
}

void StopWatchdog() {
    if (!gWatch || !gWatch->thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(gWatch->mutex);
        gWatch->stop = true;
    }
    gWatch->stopped.notify_one();
    gWatch->thread.join();
}

void PauseWatchdog(bool paused) { gPaused.store(paused); }

}  // namespace host
