// The first game's demo: the town and its four buildings, the prospector and the mine, the
// map and the sign posts, the hideout, the hotel and the final shoot-out, with every scene
// the first game's rules can reach. The scenes are tables; the few families that vary by a
// number (the towns, the maps, the clues, the sign posts) are made from theirs.
#include "tools/demo/demo_game.h"
#include "tools/demo/demo_rows.h"

using namespace demo_rows;

namespace {

const char* const kShootoutCaption = "SHOOT-OUT! ON|DRAW: RELOAD";

// The scenes that stand alone, in the story's order.
const DemoScene kScenes[] = {
    // The title names the first scene of a new game; the intro can be shot through.
    Plain("scene1", Backdrop::kTitle, "DUSKRIDER|MENU: LEVELS", 40,
          "PREOP FADEIN 0\nINSOP DEFAULT scene28\nNEXT scene7\n"),
    Plain("scene7", Backdrop::kStreet, "A STRANGER RIDES|INTO TOWN", 30,
          "INSOP SHOOTPAST 0\nNEXT scene28\n"),
    // All four buildings done: the prospector, the mine, and the trail when the film ends.
    {"scene186", Backdrop::kStreet, "ALL FOUR CLEAR!|WHERE NOW?", 50, "NEXT scene185\nDIFF 2\n",
     {Board(0, 0, "PROSPECTOR", "scene159", "PROSPSIGN"),
      Board(3, 0, "MINE", "scene163", "MINESIGN")}},
    // Every fifth visit to town: a shoot-out. Reload when it says DRAW, then shoot him.
    Shootout("scene107", kShootoutCaption, "PRESHOOTOUT", "DOSHOOTOUT", "duel"),
    Shootout("scene108", kShootoutCaption, "PRESHOOTOUT", "DOSHOOTOUT", "duel"),
    Shootout("scene109", kShootoutCaption, "PRESHOOTOUT", "DOSHOOTOUT", "duel"),
    {"duel", Backdrop::kStreet, "HE DRAWS: SHOOT!", kOutlawFrames, OutlawItems("scene28"),
     {Outlaw(1, 0, "duelwon", 300)}},
    Plain("duelwon", Backdrop::kStreet, "YOU WIN THE DUEL", 15, "NEXT scene28\n"),

    // The saloon: burst in, free the bartender before he is shot, and he serves you; too
    // late, and the gang comes down the stairs.
    {"scene67", Backdrop::kSaloon, "THE SALOON: |SHOOT, BURST IN", 40,
     "PREOP PAUSE 0\nINSOP SKIPSALOON2 scene68\nDATA 30 7530 .\nNEXT scene69\nDIFF 1\n", {},
     7500},
    {"scene68", Backdrop::kSaloon, "SAVE THE BAR-|TENDER, QUICK!", 40,
     "INSOP CHECKSALOON 0\nNXTSCN DIED\nNEXT scene69\n",
     {Outlaw(2, 0, "scene69"), Innocent(1, 0, "BAR", "KILLMAN")}, 7840},
    Plain("scene69", Backdrop::kSaloon, "THE BARTENDER:|SHOOT: A DRINK", 40,
          "INSOP CHKBARTNDR scene66\nDATA 16 31 .\nNXTSCN FINSALOON\n"),
    Plain("scene69b", Backdrop::kSaloon, "THE BARTENDER:|SHOOT: A DRINK", 40,
          "INSOP CHKBARTNDR scene66\nDATA 16 31 .\nNXTSCN FINSALOON\n"),
    {"scene66", Backdrop::kSaloon, "NO BARTENDER!|HERE'S THE GANG", kOutlawFrames,
     OutlawItems("scene28"), {Outlaw(3, 0, "scene70")}},
    Plain("scene70", Backdrop::kSaloon, "THE SALOON|IS CLEAR", 20, "NXTSCN FINSALOON\n"),

    // The stable's outlaws; a skull in the straw gives more shots.
    {"scene122", Backdrop::kStable, "THE STABLE|OUTLAWS INSIDE", 25,
     "INSOP INTOSTABLE 0\nNXTSCN STABLE\n", {Skull(3, 1, "SKULL")}},
    Plain("scene130", Backdrop::kStable, "BACK AT THE|STABLE", 20, "NXTSCN STABLE\n"),
    Plain("scene143", Backdrop::kStable, "THE STABLE|IS CLEAR", 20, "NXTSCN FINSTABLE\n"),

    // The sheriff's office: bottle practice.
    Plain("scene114", Backdrop::kOffice, "THE SHERIFF'S|OFFICE", 20,
          "INSOP INTOFFICE 0\nNXTSCN PICSALOON\n"),
    Plain("scene118", Backdrop::kOffice, "SALOON DONE! NOW|SOME BOTTLES", 30,
          "INSOP SHOTINTO116 16\nNXTSCN PICKBOTTLE\n"),
    Plain("scene119", Backdrop::kOffice, "CLEAR THE SALOON|NOW: BOTTLES", 30,
          "INSOP SHOTINTO116 16\nNXTSCN PICKBOTTLE\n"),
    Plain("bothit", Backdrop::kDesert, "SMASHED!", 10, "NXTSCN PICKBOTTLE\n"),
    Plain("scene253", Backdrop::kOffice, "FINE SHOOTING,|DEPUTY!", 20, "NXTSCN FINOFFICE\n"),

    // The bank robbery; the last robber has a hostage; the gang flees to its hideout.
    {"scene45", Backdrop::kBank, "A BANK ROBBERY!|SHOOT TO GO IN", 30,
     "INSOP INTOBANK_SP 0\nNXTSCN BANK\n", {Skull(0, 1, "SKULL")}},
    {"scene65", Backdrop::kBank, "THE LAST ROBBER|HAS A HOSTAGE", kOutlawFrames,
     OutlawItems("bankgo"), {Outlaw(2, 1, "bankhit"), Innocent(1, 1, "HER", "KILLWOMAN")}},
    Plain("scene48", Backdrop::kBank, "THEY FLED! TAKE|HIDEOUT AT REAR", 30, "NXTSCN FINBANK\n"),
    Plain("scene49", Backdrop::kBank, "THEY FLED! TAKE|IT FROM FRONT", 30, "NXTSCN FINBANK\n"),

    // The prospector, and the mine with its lantern and three items.
    {"scene159", Backdrop::kDesert, "OUTLAWS ATTACK|THE PROSPECTOR!", kOutlawFrames,
     OutlawItems("scene28"), {Outlaw(2, 0, "savedp"), Innocent(1, 1, "OLD MAN", "KILLMAN")}},
    Plain("savedp", Backdrop::kDesert, "YOU SAVED HIM!", 15, "NXTSCN SAVPROSP\n"),
    {"scene163", Backdrop::kMine, "THE MINE: SHOOT|LANTERN AND CLUE", 60,
     "PREOP PAUSE 0\nINSOP PAUSE 31\nDATA 96 .\nNEXT scene28\nDIFF 3\n",
     {Board(0, 0, "LANTERN", "scene163", "MINELANTERN"),
      Board(3, 0, "CRATE", "scene163", "MINEITEM1"),
      Board(0, 1, "BARREL", "scene163", "MINEITEM2"),
      Board(3, 1, "SADDLE", "scene163", "MINEITEM3")}},

    // Tossed targets on the trail: four, hit or missed.
    Plain("scene170", Backdrop::kTrail, "ON THE TRAIL:|SHOOT THE CANS", 15, "NXTSCN PICKTOSS\n"),
    Plain("tosshit", Backdrop::kTrail, "HIT!", 8, "NXTSCN HITTOSS\nNEXT scene170\n"),

    // The sign posts' approach and ends: the wrong way leads back to town.
    Plain("scene185", Backdrop::kTrail, "TO THE HIDEOUT|FOLLOW THE MAP", 20, "NEXT scene187\n"),
    Plain("scene192", Backdrop::kDesert, "WRONG WAY!|BACK TO TOWN", 20, "NEXT scene28\n"),
    Plain("scene193", Backdrop::kDesert, "LOST IN THE|HILLS: TO TOWN", 20, "NEXT scene28\n"),
    Plain("scene208", Backdrop::kTrail, "RIGHT WAY! BUT|AN AMBUSH!", 15, "NXTSCN BROCKMAN\n"),
    Plain("scene228", Backdrop::kTrail, "RIGHT WAY! MORE|ROCKS AHEAD", 15, "NXTSCN LROCKMAN\n"),
    {"scene243", Backdrop::kTrail, "RIGHT WAY! SHOOT|THE LOOKOUT", kOutlawFrames,
     OutlawItems("scene210"), {Outlaw(3, 0, "scene210", 100, "SHOTHIDEOUT")}},

    // The hideout: the door the bank's end told of leads in, the other into a trap.
    {"scene210", Backdrop::kHideout, "THE HIDEOUT:|FRONT OR REAR?", 50,
     "INSOP DIDSIGNPOST 0\nNEXT scene211\nDIFF 2\n",
     {Board(0, 0, "FRONT", "scene210", "HIDEFRONT"), Board(3, 0, "REAR", "scene210", "HIDEREAR")}},
    {"scene211", Backdrop::kHideout, "A TRAP! THEY|WAIT FOR YOU", kOutlawFrames,
     OutlawItems("scene210"), {Outlaw(2, 1, "scene210")}},
    Plain("scene214", Backdrop::kHideout, "THE GANG FLEES|TO THE HOTEL", 20,
          "INSOP DIDHIDEOUT 0\nNXTSCN HOTELMEN\n"),
    Plain("scene76", Backdrop::kHotel, "BACK AT THE|HOTEL", 15, "NXTSCN HOTELMEN\n"),

    // The final shoot-out, and the end: long enough to read the score in the panel.
    Shootout("scene250", "THE LEADER! ON|DRAW: RELOAD", "DRSHOOTOUT", "DRSHOOTOUT", "scene251"),
    {"scene251", Backdrop::kStreet, "HE DRAWS: SHOOT!", kOutlawFrames, OutlawItems("scene250"),
     {Outlaw(1, 0, "scene252", 1000)}},
    Plain("scene252", Backdrop::kEnding, "THE TOWN IS SAFE|SCORE: SEE BELOW", 100,
          "PREOP PREREAD 0\n"),

    // Deaths, innocents shot, and the two ways the game is lost: each waits for the menu.
    Plain("scene150", Backdrop::kDeath, "YOU'RE HIT!|2 LIVES LEFT", 20, "NEXT scene28\n"),
    Plain("scene152", Backdrop::kDeath, "YOU'RE HIT!|1 LIFE LEFT", 20, "NEXT scene28\n"),
    Plain("scene153", Backdrop::kDeath, "YOU'RE HIT!|NO LIVES LEFT", 20, "NEXT scene255\n"),
    Plain("scene154", Backdrop::kDeath, "YOU SHOT A|TOWNSWOMAN!", 20, "NEXT scene28\n"),
    Plain("scene155", Backdrop::kDeath, "YOU SHOT A|TOWNSMAN!", 20, "NEXT scene28\n"),
    Plain("scene156", Backdrop::kDeath, "ANOTHER ONE OF|THE TOWNSFOLK!", 20, "NEXT scene28\n"),
    Plain("scene157", Backdrop::kDeath, "THE TOWN TURNS|AGAINST YOU", 20, "NEXT scene28\n"),
    Plain("scene212", Backdrop::kGameOver, "GAME OVER|MENU, THEN GO ON", 30, "NEXT scene212\n"),
    Plain("scene255", Backdrop::kGameOver, "GAME OVER|MENU, THEN GO ON", 30, "NEXT scene255\n"),
};

const std::vector<OutlawRun> kOutlawRuns = {
    {Backdrop::kStable, "STABLE OUTLAW|SHOOT HIM!", {131, 133, 135, 137, 139, 141}, "stabhit",
     "stabgo", "STABLE"},
    {Backdrop::kBank, "A ROBBER!|SHOOT HIM!", {51, 53, 55, 57, 59, 61}, "bankhit", "bankgo",
     "BANK"},
    {Backdrop::kDesert, "AMBUSH AT THE|ROCKS!", {229, 231, 233, 235, 237, 239, 241}, "rockhit",
     "rockgo", "BROCKMAN"},
    {Backdrop::kDesert, "MORE OF THE|GANG IN ROCKS!", {244, 246, 248}, "lrokhit", "lrokgo",
     "LROCKMAN"},
    {Backdrop::kHotel, "A GUNMAN AT THE|HOTEL!", {77, 87, 89, 97, 105}, "hotelhit", "hotelgo",
     "HOTELMEN"},
};

const std::vector<TargetRound> kTargetRounds = {
    {{11, 13, 15, 17, 19, 21}, Backdrop::kDesert, "SHOOT THE BOTTLE", 25, "NXTSCN PICKBOTTLE\n",
     Look::kBottle, 3, 22, "bothit", 50},
    {{171, 174, 175, 178, 179, 182, 183}, Backdrop::kTrail, "TOSSED!", 25,
     "NXTSCN MISSTOSS\nNEXT scene170\n", Look::kToss, 6, 16, "tosshit", 0},
};

// The town, one film for each set of finished buildings (scene28 none, scene29 + n the set
// n): the stable in the top left quarter, the saloon top right, the office bottom left, the
// bank bottom right, as the town's choice reads the shot. The buildings stay easy to choose
// at every level.
const struct {
    int bit, column, row;
    const char* name;
} kBuildings[] = {{0x1, 2, 0, "SALOON"}, {0x2, 0, 0, "STABLE"}, {0x4, 2, 1, "BANK"},
                  {0x8, 0, 1, "OFFICE"}};

DemoScene Town(int beenTo) {
    DemoScene town{beenTo ? "scene" + std::to_string(beenTo + 29) : "scene28", Backdrop::kStreet,
                   "THE TOWN: SHOOT|A BUILDING", 50, "NXTSCN AUTOSEL\nDIFF 2\n", {}};
    for (const auto& b : kBuildings) {
        DemoTarget board = Board(b.column, b.row,
                                 std::string(b.name) + (beenTo & b.bit ? "|DONE" : ""), "scene28",
                                 "MENUSELECT");
        board.wide = true;
        board.hitOp = "GLOBALHIT";
        town.targets.push_back(board);
    }
    return town;
}

// The prospector's clue names the item the map is in, by the clue's number; each map is
// the way at the sign posts, by variant.
const char* const kClues[] = {"CRATE", "SADDLE", "BARREL"};
const char* const kMaps[] = {"LEFT, LEFT",       "LEFT, RIGHT",      "RIGHT,LEFT,LEFT",
                             "RIGHT,LEFT,RIGHT", "RIGHT,RIGHT,LEFT", "RIGHT X 3"};

}  // namespace

DemoGame FirstGameDemo() {
    std::vector<DemoScene> s(std::begin(kScenes), std::end(kScenes));
    AddOutlawRuns(s, kOutlawRuns);
    AddTargetRounds(s, kTargetRounds);
    for (int beenTo = 0; beenTo < 15; ++beenTo) s.push_back(Town(beenTo));
    for (int clue = 0; clue < 3; ++clue)
        s.push_back(Plain("scene" + std::to_string(160 + clue), Backdrop::kDesert,
                          std::string("THE MAP IS IN|THE ") + kClues[clue], 30, "NEXT scene28\n"));
    for (int variant = 0; variant < 6; ++variant)
        s.push_back(Plain("scene" + std::to_string(164 + variant), Backdrop::kMap,
                          std::string("THE MAP:|") + kMaps[variant], 30,
                          "PREOP PAUSFI 0\nINSOP SPAUSE 31\nDATA 64 .\nNEXT scene170\nDIFF 1\n"));
    for (int post = 0; post < 3; ++post)
        s.push_back({"scene" + std::to_string(187 + post), Backdrop::kTrail,
                     "SIGN POST " + std::to_string(post + 1) + ":|LEFT OR RIGHT?", 50,
                     std::string("NEXT ") + (post == 1 ? "scene193" : "scene192") + "\nDIFF 2\n",
                     {Board(0, 0, "LEFT", "scene187", "SHOTLEFT"),
                      Board(3, 0, "RIGHT", "scene187", "SHOTRIGHT")}});
    return {"scene1", s};
}
