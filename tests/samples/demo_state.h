// Saved games for the scripted player to load: "state.gam" as each game writes it, one row a
// line in the game's order, with a new game's values except those a run gives.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using StateRows = std::vector<std::pair<const char*, const char*>>;

// Keeps the rows of each game's save as ordered lists of key and value, and turns a list into the
// text of the file. A caller hands StateText one of the lists and a map of the values it wants
// changed. The list alone decides which rows appear and in what order; the map only swaps values.
inline const StateRows kFirstGameState = {
    {"BEEN_TO", "0"},      {"GOT_INTO", "0"},        {"HAD_SKULL", "0"},
    {"BAD_MEN", "0"},      {"BAD_MEN_BITS", "0"},    {"PEOPLE_KILLED", "0"},
    {"HIDE_OUT_FRONT", "0"}, {"DIFFICULTY", "1"},    {"PRO_CLUE", "0"},
    {"GOT_CLUE", "0"},     {"HAD_LANTERN", "0"},     {"MAP_POS", "0"},
    {"SHOOT_OUT_COUNT", "0"}, {"MAP_0", "0"},        {"MAP_1", "0"},
    {"MAP_2", "0"},        {"MAX_MAP_POS", "0"},     {"BARTENDER_ALIVE", "0"},
    {"SHERIFF_CNT", "0"},  {"IN_SHOOTOUT", "0"},     {"CUR_SCENE", "NULL"},
    {"RET_SCENE", "NULL"}, {"SUB_SCENE", "NULL"},
};

// The keys differ from the first game's as well as the values: SHOOT_OUT_CNT stands here where the
// first has SHOOT_OUT_COUNT, and SUB_SCENE comes before RET_SCENE.
inline const StateRows kSecondGameState = {
    {"PLAYERS", "1"},          {"PLAYER", "0"},           {"TOTAL_DIES", "0"},
    {"GOT_TO", "34"},          {"SB_GOT_TO", "0"},        {"BB_GOT_TO", "0"},
    {"TP_GOT_TO", "0"},        {"THIS_GUIDE", "-1"},      {"DONE_GUIDE", "0"},
    {"HAD_SKULL", "0"},        {"SHOOT_OUT_CNT", "0"},    {"SHOOT_OUT_BITS", "0"},
    {"LAST_SHOOT_OUT", "-1"},  {"START_LIVES", "3"},      {"WAS_A_SHOOTOUT", "0"},
    {"SHOOTOUT_FROM_DIE", "0"}, {"WHICH_PADRE", "0"},     {"WHICH_GATLINGUN", "0"},
    {"LIVES", "3"},            {"GAME_SCORE", "0"},       {"HOLSTER", "0"},
    {"IN_SHOOTOUT", "0"},      {"DIFFICULTY", "1"},       {"LAST_SCENE", "NULL"},
    {"CUR_SCENE", "NULL"},     {"SUB_SCENE", "NULL"},     {"RET_SCENE", "NULL"},
};

// A key in set that rows lacks adds no line. With LIVES set to 2, the second game's list gives
// "LIVES 2" while START_LIVES stays 3.
inline std::string StateText(const StateRows& rows, const std::map<std::string, std::string>& set) {
    std::string text;
    for (const auto& [key, value] : rows) {
        auto given = set.find(key);
        text += std::string(key) + " " + (given != set.end() ? given->second : value) + "\n";
    }
    return text;
}

}  // namespace test_support
