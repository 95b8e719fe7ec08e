// The second game's demo: the stagecoach, the padres, three guides with their routes and
// random legs, the gatling gun and its clue, the cave, the train, the mission, the final
// shoot-out, the boarding house and the tally, with every scene the second game's rules can
// reach.
#include "tools/demo/demo_game.h"
#include "tools/demo/demo_rows.h"

using namespace demo_rows;

namespace {

// An outlaw whose scene's INSOP is taken by another op, so the film cannot pause for him:
// he stands longer instead.
DemoScene StandingOutlaw(const std::string& name, Backdrop backdrop, const std::string& shows,
                         const std::string& insop, const std::string& hit) {
    DemoTarget outlaw = Outlaw(2, 0, hit);
    outlaw.to = 34;
    return {name, backdrop, shows, 40, "INSOP " + insop + " 0\nNXTSCN DIED\n", {outlaw}};
}

struct Guide {
    const char* name;
    const char* step;      // the guide's route op, for the scenes that are hit and told
    const char* hitScene;  // where a route outlaw's hit leads
    const char* insop;     // his route's first scene
    // Route positions 0 to 11 (the legs and the gatling gun stand elsewhere): what each one
    // is. An empty op: an outlaw scene; "KILLGUIDE": an outlaw aiming at the guide;
    // otherwise a told scene whose NXTSCN is the op.
    struct Stop {
        const char* scene;
        const char* op;
        const char* shows;
        Backdrop backdrop;
        const char* innocent;  // the innocent's RECTHIT op on an outlaw scene, if any
    } stops[10];
};

const char* const kShootout = "SHOOT-OUT! WHEN IT|SAYS DRAW: RELOAD";
const char* const kMan = "KILLINNOCENTMAN";
const char* const kWoman = "KILLINNOCENTWOMAN";

const Guide kGuides[] = {
    {"BEAVER", "FINISHBEAVER", "beavhit", "SAVEBEAVER",
     {{"scene74", "", "BEAVER'S TRAIL:|AN OUTLAW!", Backdrop::kTrail, nullptr},
      {"scene80", "", "BEAVER'S TRAIL:|ONE MORE!", Backdrop::kDesert, nullptr},
      {"scene184", "", "DON'T SHOOT THE|SETTLER WOMAN!", Backdrop::kFarm, kWoman},
      {"scen85a", "KILLGUIDE", "HE AIMS AT BEAVER|SHOOT HIM FIRST!", Backdrop::kTrail, nullptr},
      {"scene87", "INITRANDOMVILLAGE", "BEAVER: THE|VILLAGE NEEDS US", Backdrop::kVillage,
       nullptr},
      {"scene102", "TOGUIDEAFTERCLUE", "BEAVER: THE GANG|HAS A GATLING GUN", Backdrop::kCamp,
       nullptr},
      {"scene190", "INITRANDOMFARMYARD", "BEAVER: TROUBLE|AT THE FARM", Backdrop::kFarm,
       nullptr},
      {"scene148", "", "BEAVER'S TRAIL:|A SNIPER!", Backdrop::kDesert, nullptr},
      {"scene147", "TOGATLINGUNSBCLUE", "BEAVER: FIND THE|GUN'S CLUE", Backdrop::kCamp,
       nullptr},
      {"scene149", "TOGUIDECAVE", "BEAVER: TO THE|CAVE!", Backdrop::kTrail, nullptr}}},
    {"BONNIE", "FINISHBONNIE", "bonnhit", "SAVEBONNIE",
     {{"scene51", "", "BONNIE'S TRAIL:|AN OUTLAW!", Backdrop::kTrail, nullptr},
      {"scene57", "", "BONNIE'S TRAIL:|ONE MORE!", Backdrop::kVillage, nullptr},
      {"scen180a", "", "DON'T SHOOT THE|FARMER!", Backdrop::kFarm, kMan},
      {"scene65", "KILLGUIDE", "HE AIMS AT BONNIE|SHOOT HIM FIRST!", Backdrop::kDesert, nullptr},
      {"scen67a", "", "BONNIE'S TRAIL:|AMBUSH!", Backdrop::kTrail, nullptr},
      {"scene70", "BBAFTERCLUE", "BONNIE: THE GANG|HAS A GATLING GUN", Backdrop::kCamp,
       nullptr},
      {"scene162", "INITRANDOMCOWBOYS", "BONNIE: COWBOYS|GONE BAD", Backdrop::kDesert,
       nullptr},
      {"scene141", "", "BONNIE'S TRAIL:|A SNIPER!", Backdrop::kDesert, nullptr},
      {"scene143", "SHOWGGCLUE", "BONNIE: FIND THE|GUN'S CLUE", Backdrop::kCamp, nullptr},
      {"scene142", "ASFARSHEGOES", "BONNIE: THIS FAR|I GO. THE CAVE!", Backdrop::kTrail,
       nullptr}}},
    {"PROF.", "FINISHPROFESSOR", "profhit", "SAVEPROFESSOR",
     {{"scen106a", "", "THE PROFESSOR'S|ROAD: AN OUTLAW!", Backdrop::kTrail, nullptr},
      {"scene195", "", "THE PROFESSOR'S|ROAD: ONE MORE!", Backdrop::kDesert, nullptr},
      {"scen118a", "", "DON'T SHOOT THE|TEACHER!", Backdrop::kVillage, kWoman},
      {"scene129", "KILLGUIDE", "HE AIMS AT THE|PROFESSOR: SHOOT!", Backdrop::kTrail, nullptr},
      {"scene173", "", "THE PROFESSOR'S|ROAD: AMBUSH!", Backdrop::kDesert, nullptr},
      {"scene131", "TPAFTERCLUE", "PROFESSOR: THEY|HAVE A GATLING GUN", Backdrop::kCamp,
       nullptr},
      {nullptr, nullptr, nullptr, Backdrop::kFarm, nullptr},  // the farmyard leg
      {"scene146", "", "THE PROFESSOR'S|ROAD: A SNIPER!", Backdrop::kDesert, nullptr},
      {"scene144", "TOGATLINGUNTPCLUE", "PROFESSOR: FIND|THE GUN'S CLUE", Backdrop::kCamp,
       nullptr},
      {"scene145", "FINISHGATLINGUN1", "PROFESSOR: NOW|THE CAVE!", Backdrop::kTrail,
       nullptr}}},
};

void Routes(std::vector<DemoScene>& s) {
    for (const Guide& guide : kGuides) {
        bool first = true;
        for (const Guide::Stop& stop : guide.stops) {
            if (!stop.scene) continue;
            std::string op = stop.op;
            if (op.empty() || op == "KILLGUIDE") {
                DemoScene scene{stop.scene, stop.backdrop, stop.shows, kOutlawFrames,
                                OutlawItems("", op.empty() ? "DIED" : op),
                                {Outlaw(first ? 3 : 1, first ? 0 : 1, guide.hitScene)}};
                // The skull on each route's first scene gives twelve shots and 1000 points.
                if (first) scene.targets.push_back(Skull(0, 1, "SHOOTSKULL"));
                if (stop.innocent) scene.targets.push_back(Innocent(1, 0, "FRIEND", stop.innocent));
                s.push_back(scene);
            } else {
                s.push_back(
                    Plain(stop.scene, stop.backdrop, stop.shows, 25, "NXTSCN " + op + "\n"));
            }
            first = false;
        }
        s.push_back(Plain(guide.hitScene, Backdrop::kTrail, "GOT HIM! RIDE ON", 10,
                          std::string("NXTSCN ") + guide.insop + "\n"));
    }
}

// The gatling gun's clue is under one of three items; each guide has a scene per item.
void Clues(std::vector<DemoScene>& s) {
    const char* const kItems[] = {"AMMO", "GIN", "LANTERN"};
    const char* const kOps[] = {"SHOTAMMO", "SHOTGIN", "SHOTLANTERN"};
    const int kClueScenes[3][3] = {{103, 104, 105}, {71, 73, 72}, {132, 133, 134}};
    for (const auto& guideScenes : kClueScenes)
        for (int item = 0; item < 3; ++item) {
            DemoScene scene{"scene" + std::to_string(guideScenes[item]), Backdrop::kCamp,
                            std::string("THE CLUE IS UNDER|THE ") + kItems[item], 50,
                            "NEXT scene299\nDIFF 2\n", {}};
            const int places[3][2] = {{0, 0}, {3, 0}, {2, 1}};
            for (int k = 0; k < 3; ++k)
                scene.targets.push_back(
                    Board(places[k][0], places[k][1], kItems[k], "scene140", kOps[k]));
            s.push_back(scene);
        }
    s.push_back(Plain("scene140", Backdrop::kCamp, "THE CLUE! THE GUN|WON'T FIRE NOW", 20,
                      "NXTSCN FINISHGENERICSCENE\n"));
    s.push_back(Plain("scene299", Backdrop::kCamp, "WRONG! BACK ALONG|THE TRAIL", 20,
                      "NXTSCN FINISHGENERICSCENE\n"));
}

const char* const kSelect[] = {"SELECTBEAVER", "SELECTBONNIE", "SELECTPROFESSOR"};
const int kGuidePlaces[3][2] = {{0, 0}, {2, 0}, {0, 1}};

// Choose a guide by shooting him; the film's end chooses the next one free.
DemoScene GuideChoice() {
    DemoScene guides{"scene50", Backdrop::kMission, "SHOOT THE GUIDE|TO RIDE WITH", 60,
                     "INSOP DIFFERENTPADRES 0\nNXTSCN SELECTGUIDE\nDIFF 2\n", {}};
    for (int g = 0; g < 3; ++g)
        guides.targets.push_back({Look::kGuide, kGuides[g].name, kGuidePlaces[g][0],
                                  kGuidePlaces[g][1], 0, 1000, "scene50", 0, kSelect[g],
                                  "DEFAULT"});
    return guides;
}

// The scenes that stand alone, in the story's order.
const DemoScene kScenes[] = {
    // The attract scene waits for the menu's new game, which starts at the stagecoach.
    Plain("scene1aa", Backdrop::kTitle, "DUSKRIDER II|MENU, THEN NEW", 40,
          "PREOP FADEIN 0\nINSOP DEFAULT scen34a\nNXTSCN CALLATTRACT\n"),
    {"scen34a", Backdrop::kStagecoach, "ROBBERS AT THE|STAGECOACH!", kOutlawFrames,
     OutlawItems("", "DIED", "STAGECOACH"), {Outlaw(3, 0, "coachwon")}},
    Plain("coachwon", Backdrop::kStagecoach, "THE COACH IS SAFE", 15, "NXTSCN CHOOSEPADRE\n"),
    {"scene45", Backdrop::kMission, "THE FIRST PADRE|IS IN DANGER!", kOutlawFrames,
     OutlawItems(""), {Outlaw(2, 0, "padwon"), Innocent(1, 1, "PADRE", kMan)}},
    {"scene47", Backdrop::kMission, "THE SECOND PADRE|IS IN DANGER!", kOutlawFrames,
     OutlawItems("", "DIED", "DIFFERENTPADRESPAS"), {Outlaw(3, 1, "padwon")}},
    StandingOutlaw("scene49", Backdrop::kMission, "ANOTHER PADRE IS|IN DANGER!", "GETINTOROCK",
                   "padwon"),
    Plain("padwon", Backdrop::kMission, "THE PADRE THANKS|YOU", 15, "NXTSCN CHOOSEPADRE\n"),
    GuideChoice(),
    Plain("scene293", Backdrop::kTrail, "THE SKULL! MORE|SHOTS, 1000 POINTS", 15,
          "NXTSCN FINISHGENERICSCENE\n"),

    // The ends of the random legs.
    Plain("scene100", Backdrop::kVillage, "THE VILLAGE IS|SAFE", 15,
          "NXTSCN FINISHGENERICSCENE\n"),
    Plain("scen227a", Backdrop::kCave, "THE CAVE. SHOOT|TO GO IN", 25,
          "INSOP BENATCAVE 0\nNXTSCN INITRANDOMCAVE\n"),
    Plain("scene238", Backdrop::kCave, "DEEP IN THE CAVE", 15,
          "INSOP SKULLATCAVE 0\nNXTSCN PICKSKULLATCAVE\n"),

    // The gatling gun: the guide's men at it, then its clue.
    Plain("gathit", Backdrop::kCamp, "GOT HIM!", 10, "NXTSCN FINISHGUYATGG\n"),
    Plain("scene139", Backdrop::kCamp, "THE GATLING GUN|IS SILENT", 15,
          "NXTSCN FINISHGATLINGUN2\n"),

    // Every fourth step or death: a shoot-out, then the duel.
    Shootout("scen171a", kShootout, "PRESHOOTOUT", "DOSHOOTOUT", "sduel"),
    Shootout("scene188", kShootout, "PREDRSHOOTOUT", "DOSHOOTOUT", "sduel"),
    Shootout("scen197a", kShootout, "PREDRSHOOTOUT", "DOSHOOTOUT", "sduel"),
    Shootout("scen199a", kShootout, "PREDRSHOOTOUT", "DOSHOOTOUT", "sduel"),
    Shootout("scen201a", kShootout, "PREDRSHOOTOUT", "DOSHOOTOUT", "sduel"),
    Shootout("scen203a", kShootout, "PREDRSHOOTOUT", "DOSHOOTOUT", "sduel"),
    {"sduel", Backdrop::kStreet, "HE DRAWS: SHOOT!", kOutlawFrames, OutlawItems(""),
     {Outlaw(1, 0, "sdwon", 300)}},
    Plain("sdwon", Backdrop::kStreet, "YOU WIN THE DUEL", 15, "NXTSCN FINISHGENERICSCENE\n"),

    // The last stretch: the train, the mission, the final shoot-out, the boarding house, and
    // the end, long enough to read the score in the panel.
    StandingOutlaw("scen244a", Backdrop::kTrain, "THE TRAIN: A|ROBBER ON THE ROOF",
                   "STARTOFTRAIN", "trainwon"),
    Plain("trainwon", Backdrop::kTrain, "THE TRAIN IS SAFE", 15, "NEXT scene254\n"),
    StandingOutlaw("scene254", Backdrop::kMission, "THE MISSION:|THE GANG'S SPY!", "MISSION",
                   "miswon"),
    Plain("miswon", Backdrop::kMission, "ON TO THE GANG'S|LEADER", 15, "NEXT scen287a\n"),
    Shootout("scen287a", "THE LEADER! ON|DRAW: RELOAD", "PREDRSHOOTOUT", "DRSHOOTOUT",
             "scen288a"),
    {"scen288a", Backdrop::kStreet, "THE LEADER DRAWS:|SHOOT!", kOutlawFrames, OutlawItems(""),
     {Outlaw(2, 0, "scen295a", 1000)}},
    StandingOutlaw("scen295a", Backdrop::kHotel, "THE BOARDING HOUSE|THE LAST ONE!",
                   "STARTOFBOARDINGHOUSE", "scen296a"),
    Plain("scen296a", Backdrop::kHotel, "THE GANG IS DONE", 15, "NXTSCN HOWWEDID\n"),
    Plain("scene290", Backdrop::kEnding, "YOU WON! THE END|YOUR SCORE: BELOW", 100,
          "NXTSCN PLAYERWON\n"),
    Plain("scene291", Backdrop::kEnding, "TOO MANY DEATHS:|RIDE WITH ANOTHER", 30,
          "NXTSCN BACKTONXTGUIDE\n"),

    // Innocents and guides shot, and game over.
    Plain("scene153", Backdrop::kDeath, "YOU SHOT A MAN!", 20, "NXTSCN PICKUNDERTAKER\n"),
    Plain("scene156", Backdrop::kDeath, "YOU SHOT A WOMAN!", 20, "NXTSCN PICKUNDERTAKER\n"),
    Plain("scene160", Backdrop::kDeath, "YOUR GUIDE IS|SHOT!", 20, "NXTSCN PICKUNDERTAKER\n"),
    Plain("scene311", Backdrop::kGameOver, "GAME OVER|MENU, THEN GO ON", 30, "NXTSCN GAMEOVER\n"),
};

// The random legs: the village, the cowboys, the farmyard and the cave.
const std::vector<OutlawRun> kOutlawRuns = {
    {Backdrop::kVillage, "THE VILLAGE:|SHOOT THE BANDIT!", {88, 90, 92, 94, 96, 98}, "villhit",
     "", "PICKVILLAGESCENES"},
    {Backdrop::kDesert, "COWBOYS GONE BAD!", {205, 207, 210, 212, 214, 216, 218}, "cowhit", "",
     "TOCOWBOYSCENES"},
    {Backdrop::kFarm, "THE FARMYARD:|A RUSTLER!", {220, 222, 297, 225}, "farmhit", "",
     "TOFARMYARDSCENES"},
    {Backdrop::kCave, "IN THE CAVE:|SHOOT!", {228, 230, 232, 234, 236}, "cavehit", "",
     "TOCAVESCENES"},
};

}  // namespace

DemoGame SecondGameDemo() {
    std::vector<DemoScene> s(std::begin(kScenes), std::end(kScenes));
    Routes(s);
    AddOutlawRuns(s, kOutlawRuns);
    Clues(s);
    for (int n : {239, 240, 242})
        s.push_back({"scene" + std::to_string(n), Backdrop::kCave, "A SKULL IN THE|CAVE!", 25,
                     "NEXT scen244a\n", {Skull(OutlawColumn(n), 0, "SKULL")}});
    for (int n : {135, 136, 137})
        s.push_back({"scene" + std::to_string(n), Backdrop::kCamp, "AT THE GATLING|GUN: SHOOT!",
                     kOutlawFrames, OutlawItems("", "DIED", n == 135 ? "DONTPOPNEXT" : "PAUSE"),
                     {Outlaw(OutlawColumn(n), OutlawRow(n), "gathit")}});
    // Deaths and the undertaker.
    for (int n : {150, 151, 152, 154, 155, 157, 158, 159, 161})
        s.push_back(Plain("scene" + std::to_string(n), Backdrop::kDeath,
                          n % 2 ? "YOU'RE HIT!|THE UNDERTAKER..." : "YOU'RE SHOT!|THE UNDERTAKER...",
                          20, "NXTSCN PICKUNDERTAKER\n"));
    return {"scene1aa", s};
}
