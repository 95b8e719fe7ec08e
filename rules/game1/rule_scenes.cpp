// The scenes the first game's rules reach by name, gathered from the modules whose ops go
// there.
#include "rules/game_definition.h"

#include "rules/game1/story_ops.h"

std::vector<RuleScene> RuleScenes() {
    std::vector<RuleScene> scenes;
    AddTownRuleScenes(scenes);
    AddMineRuleScenes(scenes);
    AddSignPostRuleScenes(scenes);
    AddCasualtyRuleScenes(scenes);
    AddOutlawRuleScenes(scenes);
    return scenes;
}
