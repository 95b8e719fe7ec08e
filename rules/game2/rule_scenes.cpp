// The scenes the second game's rules reach by number, from the tables its ops draw from,
// each with the ops that draw from it.
#include "rules/game_definition.h"

#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"

namespace {

// Ties one op to a whole table: RuleScenes turns each usable entry of the table into a scene of
// its own. An op that draws from two tables has a row for each, as DIED has for kDeathScenes and
// kFewLivesDeaths.
struct TableUse {
    const char* item;
    const char* op;
    // Points at a table defined in story_tables.cpp, so a number added to that table reaches this
    // list with no change here.
    const SceneTable* table;
};

// The shoot-outs are listed by kShootouts alone: the five numbers of kEasyShootouts (171, 188,
// 197, 199, 203) are all in it too. A number put only in the easy table would need a row of its
// own.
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
    {"NXTSCN", "CHOOSEPADRE", &kSecondPadreScenes},
    {"NXTSCN", "PICKUNDERTAKER", &kSecondPadreScenes},
    {"NXTSCN", "PICKUNDERTAKER", &kShootouts},
    {"NXTSCN", "PICKSKULLATCAVE", &kCaveSkullScenes},
};

// Ties one op to one scene number. An op with several fixed targets repeats, once for each target.
struct FixedJump {
    const char* item;
    const char* op;
    // Must be a real scene number: it is made into a name unchecked, so -1 would give "scene-1".
    int16_t scene;
};

// An op may stand here and in kTableUses. PICKVILLAGESCENES gets the six village scenes there and
// the leg's end, 100, here, seven in all.
const FixedJump kFixedJumps[] = {
    {"INSOP", "STAGECOACH", kStagecoachCheckpoint},
    {"INSOP", "BENATCAVE", kCaveCheckpoint},
    {"INSOP", "SKULLATCAVE", kCaveSkullCheckpoint},
    {"INSOP", "STARTOFTRAIN", kTrainCheckpoint},
    {"INSOP", "MISSION", kMissionCheckpoint},
    {"INSOP", "DRSHOOTOUT", kFinalShootoutCheckpoint},
    {"INSOP", "STARTOFBOARDINGHOUSE", kBoardingHouseCheckpoint},
    {"INSOP", "DIFFERENTPADRES", kPadresScene},
    {"INSOP", "DIFFERENTPADRESPAS", kPadresScene},
    {"INSOP", "GETINTOROCK", kPadresScene},
    {"INSOP", "DONTPOPNEXT", kGatlingGunScene},
    {"INSOP", "DONTCONTINUE", kAttractScene},
    {"NXTSCN", "FINISHGENERICSCENE", kPadresScene},
    {"NXTSCN", "FINISHGENERICSCENE", kCaveCheckpoint},
    {"NXTSCN", "FINISHGENERICSCENE", kCaveSkullCheckpoint},
    {"NXTSCN", "FINISHGENERICSCENE", kTrainCheckpoint},
    {"NXTSCN", "FINISHGENERICSCENE", kMissionCheckpoint},
    {"NXTSCN", "FINISHGENERICSCENE", kFinalShootoutCheckpoint},
    {"NXTSCN", "CHOOSEPADRE", kFirstPadreScene},
    {"NXTSCN", "CHOOSEPADRE", kPadresScene},
    {"NXTSCN", "PICKUNDERTAKER", kBoardingHouseCheckpoint},
    {"NXTSCN", "PICKUNDERTAKER", kStagecoachCheckpoint},
    {"RECTHIT", "SHOOTSKULL", kSkullBonusScene},
    {"NXTSCN", "SCN_SHOOTSKULL", kSkullBonusScene},
    {"NXTSCN", "PICKVILLAGESCENES", kVillageEnd},
    {"NXTSCN", "TOCAVESCENES", kCaveSkullCheckpoint},
    {"NXTSCN", "FINISHGUYATGG", kGatlingGunEnd},
    {"NXTSCN", "HOWWEDID", kWellDoneScene},
    {"NXTSCN", "HOWWEDID", kBadlyDoneScene},
    {"NXTSCN", "BACKTONXTGUIDE", kPadresScene},
    {"NXTSCN", "CALLATTRACT", kAttractScene},
    {"NXTSCN", "PLAYERWON", kAttractScene},
};

}  // namespace

// Builds a new list on each call. A scene that two ops reach is listed under both: 88 comes once
// for INITRANDOMVILLAGE and once for PICKVILLAGESCENES.
std::vector<RuleScene> RuleScenes() {
    std::vector<RuleScene> scenes;
    for (const TableUse& use : kTableUses) {
        for (int16_t i = 0; i < use.table->count; ++i) {
            int16_t number = SceneAt(*use.table, i);
            // Skips the end mark of a route, which is counted as an entry: of a guide's 14
            // entries, 13 become scenes. NumberedSceneName reuses one buffer, so the name's text
            // lasts only until its next call.
            if (number != kNoSceneNumber)
                scenes.push_back({use.item, use.op, NumberedSceneName(number)});
        }
    }
    // Suffixed names come out right because the number goes through NumberedSceneName: 227 becomes
    // "scen227a", while 50 becomes "scene50".
    for (const FixedJump& jump : kFixedJumps)
        scenes.push_back({jump.item, jump.op, NumberedSceneName(jump.scene)});
    // Out of lives, the undertaker's scene may be missing: the game then ends.
    scenes.push_back({"NXTSCN", "PICKUNDERTAKER", NumberedSceneName(kGameOverScene), false});
    AddCasualtyRuleScenes(scenes);
    return scenes;
}
