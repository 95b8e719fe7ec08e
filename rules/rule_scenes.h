// Scenes the game's rules go to by name, each with the op whose rule goes there: a scene
// file that binds the op but lacks the scene ends the game when the rule is reached. Each
// game's rules make the list (RuleScenes, below) from the tables their
// ops read, so a checker of scene files and the ops cannot disagree.
#pragma once
#include <string>
#include <vector>

struct RuleScene {
    const char* item;  // the op's kind, as the scene file's keyword ("NXTSCN", "RECTHIT")
    const char* op;    // the op's name in its table
    std::string scene;
    // False for a scene the rule looks for and does without (the game then ends or goes
    // on otherwise).
    bool required = true;
};

// The scenes the game's rules go to by name, with the ops that go there.
std::vector<RuleScene> RuleScenes();
