// The shell's one undo of start-up and its one door out of the program. The layers that
// start-up calls register what they must undo; every way out (the normal end, FatalError,
// the exit handler) takes the same steps in the same order.
#pragma once
#include <cstdint>

// Start-up's steps that a way out undoes, in the order they are undone: the timer first, so
// that no tick handler runs while the rest is taken down, then the device, the library
// (and with it the sound card), and the screen last.
enum UndoStep : uint8_t { kUndoTimer, kUndoDevice, kUndoLibrary, kUndoVideoMode, kUndoSteps };

// Registers how to undo a step, with the run flag that is set once the step has been taken.
// `fadeFirst` (may be null) runs before `undo` on the exit handler's way out only.
void RegisterUndo(UndoStep step, void (*undo)(), const uint8_t* taken,
                  void (*fadeFirst)() = nullptr);

enum class WayOut : uint8_t {
    kNormalEnd,    // every registered step: start-up has taken them all by then
    kFatal,        // the steps whose run flags are set, without a fade
    kExitHandler,  // as kFatal, with the fade; an exit nobody announced is reported first
};

// Undoes start-up as the way out asks.
void UndoStartup(WayOut way);

// Every way out passes here: notes the exit in the trace, then exit(status), which runs
// the exit handler.
[[noreturn]] void ExitProgram(int status);

// The player's way out from the in-game menu: the exit handler fades and undoes, and the
// program ends with status 0.
[[noreturn]] void LeaveByMenu();
