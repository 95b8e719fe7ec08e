// The saved game: a table of {kind, variable, key, accepted values} rows that one writer and
// one reader walk to save the game variables to, and restore them from, a text file of one
// line a row.
#pragma once
#include <cstdint>
#include <variant>

#include "script/scene_records.h"

// Row kinds. Kind 3 behaves as kind 0; the second game uses it for its per-player values.
enum : int16_t {
    kStateInt16 = 0,
    kStateInt32 = 1,
    kStateScene = 2,
    kStatePlayerInt16 = 3,
    kStateEnd = -1,
};

// A 16-bit row may stand for a wider variable: then only its low 16 bits are saved.
using StateVariable = std::variant<std::nullptr_t, int16_t*, int32_t*, Scene**>;

// The values a number row takes. A loaded value outside them is ignored and the variable
// keeps its value, as a level nobody can choose is: a hand-edited or damaged file cannot make
// a value that picks an entry of a table (a player, a route position, a scene number) reach
// past it. For a 16-bit row the value is the one the variable would hold.
struct StateRange {
    int32_t low = INT32_MIN;
    int32_t high = INT32_MAX;
    // When set, the value must also be below this count, which only the running game knows.
    const int16_t* below = nullptr;
};

struct StateEntry {
    int16_t kind;
    StateVariable variable;
    const char* key;
    StateRange accepted = {};
};

constexpr char kStateFileName[] = "state.gam";

// Saves every row; 0, or -1 when the file cannot be written. The previous file is replaced
// only by a complete new one.
int16_t WriteState(const char* fileName);
// Restores the rows in order; 0, -1 when the file cannot be opened, -2 at the first line
// whose key is not its row's. A value outside its row's range leaves the variable alone.
// Only a complete load applies the difficulty and marks the next movie to open as after a
// jump.
int16_t ReadState(const char* fileName);

// The saved game's rows, in file order, ended by a row of kind kStateEnd; each game's.
extern const StateEntry kStateTable[];
