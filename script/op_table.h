// Named-op tables: each game supplies one table per op kind, ended by a null name
// (kOpTables, rules/game_definition.h).
#pragma once
#include <cstdint>

#include "script/scene_records.h"

template <typename Op>
struct OpEntry {
    const char* name;
    Op function;
};

// Names compare without regard to the case of a-z, on the whole name; every other byte
// must match exactly.
inline bool NamesMatch(const char* a, const char* b) {
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
    for (;; ++a, ++b) {
        if (*a == *b) {
            if (*a == '\0') return true;
        } else if (fold(*a) != fold(*b)) {
            return false;
        }
    }
}

// The function of the first entry named `name`, or null at the table's end.
template <typename Op>
Op FindOp(const char* name, const OpEntry<Op>* table) {
    for (; table->name; ++table) {
        if (NamesMatch(name, table->name)) return table->function;
    }
    return nullptr;
}

// The game's nine tables, in the order of the scene file's keywords.
struct OpTables {
    const OpEntry<PtrfbOp>* ptrfb;
    const OpEntry<RecthitOp>* recthit;
    const OpEntry<SceneOp>* preop;
    const OpEntry<ShowmsgOp>* showmsg;
    const OpEntry<InsopOp>* insop;
    const OpEntry<WepdwnOp>* wepdwn;
    const OpEntry<SceneOp>* scnscr;
    const OpEntry<SceneOp>* nxtfrm;
    const OpEntry<SceneOp>* nxtscn;
};

// The ops the scene file's names bind to, one table per op kind: the game's story.
extern const OpTables kOpTables;
