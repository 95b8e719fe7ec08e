// A whole second game on a scene file of its own: the stagecoach, the padres, a guide's
// route with its random legs, gatling gun and clue, the cave, the train, the mission, the
// final shoot-out and the boarding house, and the tally; with every scene the second game's
// rules can reach.
#pragma once
#include <map>
#include <string>

#include "tests/playthrough/story_file.h"
#include "tests/support/second_game_scenes.h"

namespace test_support {

struct GuideStory {
    const char* stepOp;
    const char* clueOp;
    std::vector<int> route;  // positions 0 to 11 with the guide's own scenes
};

// A random leg: each scene has an outlaw whose shot, or the film's end, draws the next.
// Its scenes' zone is named `leg`, the scene that draws the next `go` (an 8.3 movie name).
inline void Leg(StoryFile& s, const std::string& leg, const std::string& go,
                const std::string& nextOp, const std::vector<int>& numbers) {
    s.Zone(leg, Rect(kLeft, kTop, kRight, kBottom, go, "NEWSCENE", 10));
    s.Scene(go, 2, "NXTSCN " + nextOp + "\n");
    for (int n : numbers)
        s.Scene(SecondGameName(n), 10, "ZONES " + leg + "\nNXTSCN " + nextOp + "\n");
}

inline StoryFile SecondGameStory() {
    StoryFile s;
    // The attract scene; reached again after the tally, it ends this film.
    s.Scene("scene1aa", 4);
    // The stagecoach and the padres, then the guides' choice: left half Beaver, right top
    // Bonnie, right bottom the Professor; unshot, the guide already chosen.
    s.Scene("scen34a", 10, "INSOP STAGECOACH 0\nNXTSCN CHOOSEPADRE\n");
    for (int n : {45, 47, 49}) s.Scene(SecondGameName(n), 4, "NXTSCN CHOOSEPADRE\n");
    s.Zone("guides", Rect(kLeft, kTop, kMiddleX, kBottom, "scene50", "SELECTBEAVER") +
                         Rect(kMiddleX, kTop, kRight, kMiddleY, "scene50", "SELECTBONNIE") +
                         Rect(kMiddleX, kMiddleY, kRight, kBottom, "scene50", "SELECTPROFESSOR"));
    s.Scene("scene50", 10, "INSOP DIFFERENTPADRES 0\nZONES guides\nNXTSCN SELECTGUIDE\n");

    // The routes. The first scene of each holds the skull; the one after the gatling gun
    // leads to the clue.
    const GuideStory guides[] = {
        {"SAVEBEAVER", "TOGATLINGUNSBCLUE", {74, 80, 184, 85, 87, 102, 190, 148, 0, 147, 0, 149}},
        {"SAVEBONNIE", "SHOWGGCLUE", {51, 57, 180, 65, 67, 70, 162, 141, 0, 143, 0, 142}},
        {"FINISHPROFESSOR", "TOGATLINGUNTPCLUE",
         {106, 195, 118, 129, 173, 131, 0, 146, 0, 144, 0, 145}},
    };
    s.Zone("skull", Rect(kLeft, kTop, kRight, kBottom, "scene293", "SHOOTSKULL"));
    s.Scene("scene293", 4, "NXTSCN FINISHGENERICSCENE\n");
    for (const GuideStory& guide : guides) {
        for (size_t position = 0; position < guide.route.size(); ++position) {
            int n = guide.route[position];
            if (n == 0) continue;  // a leg or the gatling gun stands there
            std::string items = "NXTSCN " + std::string(guide.stepOp) + "\n";
            if (position == 0) items += "ZONES skull\n";
            if (position == 9) items = "NXTSCN " + std::string(guide.clueOp) + "\n";
            // Beaver's guide leads through the village before his sixth scene.
            if (n == 87) items = "NXTSCN INITRANDOMVILLAGE\n";
            s.Scene(SecondGameName(n), 6, items);
        }
    }
    // The random legs; the cowboys (route entry 205) and the farmyard (the Professor's entry
    // 220) start on the route itself.
    Leg(s, "village", "villgo", "PICKVILLAGESCENES", {88, 90, 92, 94, 96, 98});
    s.Scene("scene100", 4, "NXTSCN FINISHGENERICSCENE\n");
    Leg(s, "cowboys", "cowgo", "TOCOWBOYSCENES", {205, 207, 210, 212, 214, 216, 218});
    Leg(s, "farmyard", "farmgo", "TOFARMYARDSCENES", {220, 222, 297, 225});

    // The gatling gun, its end, and the clue under one of three items (left half the
    // ammunition, right top the gin, right bottom the lantern).
    for (int n : {135, 136, 137}) s.Scene(SecondGameName(n), 6, "NXTSCN FINISHGUYATGG\n");
    s.Scene("scene139", 4, "NXTSCN FINISHGATLINGUN2\n");
    s.Zone("items", Rect(kLeft, kTop, kMiddleX, kBottom, "scene140", "SHOTAMMO") +
                        Rect(kMiddleX, kTop, kRight, kMiddleY, "scene140", "SHOTGIN") +
                        Rect(kMiddleX, kMiddleY, kRight, kBottom, "scene140", "SHOTLANTERN"));
    for (int n : {103, 104, 105, 71, 73, 72, 132, 133, 134})
        s.Scene(SecondGameName(n), 10, "ZONES items\nNEXT " + SecondGameName(n) + "\n");
    s.Scene("scene140", 4, "NXTSCN FINISHGENERICSCENE\n");
    s.Scene("scene299", 4, "NXTSCN FINISHGENERICSCENE\n");

    // Every fourth counted step: a shoot-out, drawn by reloading from frame 5 on.
    s.Scene("shootgo", 2, "NXTSCN FINISHGENERICSCENE\n");
    for (int n : {171, 188, 197, 199, 201, 203})
        s.Scene(SecondGameName(n), 30,
                "PREOP PREDRSHOOTOUT #5to25\nINSOP DOSHOOTOUT 0\nNXTSCN DRAWGUN\n"
                "NEXT shootgo\n");

    // The cave and its skull, the train, the mission, the final shoot-out, the boarding
    // house and the tally.
    s.Scene("scen227a", 6, "INSOP BENATCAVE 0\nNXTSCN INITRANDOMCAVE\n");
    Leg(s, "cave", "cavego", "TOCAVESCENES", {228, 230, 232, 234, 236});
    s.Scene("scene238", 4, "INSOP SKULLATCAVE 0\nNXTSCN PICKSKULLATCAVE\n");
    for (int n : {239, 240, 242}) s.Scene(SecondGameName(n), 4, "NEXT scen244a\n");
    s.Scene("scen244a", 4, "INSOP STARTOFTRAIN 0\nNEXT scene254\n");
    s.Scene("scene254", 4, "INSOP MISSION 0\nNEXT scen287a\n");
    s.Scene("scen287a", 30,
            "PREOP PREDRSHOOTOUT #5to25\nINSOP DRSHOOTOUT 0\nNXTSCN DRAWGUN\nNEXT scen295a\n");
    s.Scene("scen295a", 4, "INSOP STARTOFBOARDINGHOUSE 0\nNXTSCN HOWWEDID\n");
    s.Scene("scene290", 4, "NXTSCN PLAYERWON\n");
    s.Scene("scene291", 4, "NXTSCN PLAYERWON\n");

    // Deaths lead to the undertaker's choice; game over plays until the menu is used.
    for (int n : {150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161})
        s.Scene(SecondGameName(n), 4, "NXTSCN PICKUNDERTAKER\n");
    s.Scene("scene311", 10, "NXTSCN GAMEOVER\n");
    return s;
}

}  // namespace test_support
