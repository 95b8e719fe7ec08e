// The scenes the second game's rules reach by number, from the tables its ops draw from,
// each with the ops that draw from it.
#include "rules/rule_scenes.h"

#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"

namespace {

struct TableUse {
    const char* item;
    const char* op;
    const SceneTable* table;
};

const TableUse kTableUses[] = {
    {"RECTHIT", "SELECTBEAVER", &kGuides[0].route},
    {"RECTHIT", "SELECTBONNIE", &kGuides[1].route},
    {"RECTHIT", "SELECTPROFESSOR", &kGuides[2].route},
    {"NXTSCN", "TOGATLINGUNSBCLUE", &kGuides[0].clues},
    {"NXTSCN", "SHOWGGCLUE", &kGuides[1].clues},
    {"NXTSCN", "TOGATLINGUNTPCLUE", &kGuides[2].clues},
    {"NXTSCN", "INITRANDOMVILLAGE", &kVillageScenes},
    {"NXTSCN", "PICKVILLAGESCENES", &kVillageScenes},
    {"NXTSCN", "INITRANDOMCOWBOYS", &kCowboyScenes},
    {"NXTSCN", "TOCOWBOYSCENES", &kCowboyScenes},
    {"NXTSCN", "INITRANDOMFARMYARD", &kFarmyardScenes},
    {"NXTSCN", "TOFARMYARDSCENES", &kFarmyardScenes},
    {"NXTSCN", "INITRANDOMCAVE", &kCaveScenes},
    {"NXTSCN", "TOCAVESCENES", &kCaveScenes},
    {"NXTSCN", "FINISHGUYATGG", &kGatlingGunScenes},
    {"NXTSCN", "DIED", &kDeathScenes},
    {"NXTSCN", "DIED", &kFewLivesDeaths},
    {"NXTSCN", "FINISHGENERICSCENE", &kShootouts},
};

}  // namespace

std::vector<RuleScene> RuleScenes() {
    std::vector<RuleScene> scenes;
    for (const TableUse& use : kTableUses) {
        for (int16_t i = 0; i < use.table->count; ++i) {
            int16_t number = SceneAt(*use.table, i);
            if (number != kNoSceneNumber)
                scenes.push_back({use.item, use.op, NumberedSceneName(number)});
        }
    }
    AddCasualtyRuleScenes(scenes);
    return scenes;
}
