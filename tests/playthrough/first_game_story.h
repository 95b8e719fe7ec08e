// A whole first game on a scene file of its own: the town and its four buildings, the
// prospector and the mine, the sign posts, the hideout and the final shoot-out, with every
// scene the first game's rules can reach. Outlaws are shot (a full-screen zone leads on) or
// shoot back when their film ends.
#pragma once
#include <string>

#include "tests/playthrough/story_file.h"

namespace test_support {

inline std::string Numbered(int n) { return "scene" + std::to_string(n); }

// An outlaw: shooting him leads to `go`, whose op draws the next one; if his film ends he
// shot the player, and play resumes at `go`.
inline void Outlaw(StoryFile& story, const std::string& name, const std::string& go) {
    story.Scene(name, 15, "ZONES outlaw_" + go + "\nNXTSCN DIED\nNEXT " + go + "\n");
}

// A sequence of outlaws: their zone, the scene that draws the next one, and the outlaws.
inline void Outlaws(StoryFile& story, const std::string& go, const std::string& op,
                    const std::vector<int>& numbers) {
    story.Zone("outlaw_" + go, Rect(kLeft, kTop, kRight, kBottom, go, "NEWSCENE", 10));
    story.Scene(go, 2, "NXTSCN " + op + "\n");
    for (int n : numbers) Outlaw(story, Numbered(n), go);
}

inline std::vector<int> Every(int first, int last, int step) {
    std::vector<int> numbers;
    for (int n = first; n <= last; n += step) numbers.push_back(n);
    return numbers;
}

inline StoryFile FirstGameStory() {
    StoryFile s;
    // The town: the quarter shot on the town picture chooses a building; a film that ends
    // unshot lets the town choose.
    s.Zone("town", Rect(kLeft, kTop, kRight, kBottom, "scene28", "MENUSELECT"));
    s.Scene("scene28", 10, "ZONES town\nNXTSCN AUTOSEL\n");
    for (int n = 30; n <= 43; ++n) s.Scene(Numbered(n), 10, "ZONES town\nNXTSCN AUTOSEL\n");
    // Every fifth town visit: a shoot-out, drawn by reloading from frame 5 on.
    for (int n = 107; n <= 109; ++n)
        s.Scene(Numbered(n), 30,
                "PREOP PRESHOOTOUT #5to25\nINSOP DOSHOOTOUT 0\nNXTSCN DRAWGUN\nNEXT scene28\n");

    // The saloon.
    s.Scene("scene67", 20, "INSOP CHECKSALOON 0\nNXTSCN FINSALOON\n", 7100);
    s.Scene("scene69", 4, "NXTSCN FINSALOON\n", 7600);
    s.Scene("scene69b", 4, "NXTSCN FINSALOON\n", 7600);
    // The stable and its outlaws.
    s.Scene("scene122", 4, "INSOP INTOSTABLE 0\nNXTSCN STABLE\n");
    s.Scene("scene130", 4, "NXTSCN STABLE\n");
    Outlaws(s, "stablego", "STABLE", Every(131, 141, 2));
    s.Scene("scene143", 4, "NXTSCN FINSTABLE\n");
    // The office: bottle practice.
    s.Scene("scene114", 4, "INSOP INTOFFICE 0\nNXTSCN PICKBOTTLE\n");
    s.Scene("scene118", 4, "NXTSCN PICKBOTTLE\n");
    s.Scene("scene119", 4, "NXTSCN PICKBOTTLE\n");
    s.Zone("bottle", Rect(kLeft, kTop, kRight, kBottom, "bottlego", "NEWSCENE"));
    s.Scene("bottlego", 2, "NXTSCN PICKBOTTLE\n");
    for (int n : Every(11, 21, 2)) s.Scene(Numbered(n), 10, "ZONES bottle\nNXTSCN PICKBOTTLE\n");
    s.Scene("scene253", 4, "NXTSCN FINOFFICE\n");
    // The bank: robbers, the last one, the robbers' flight.
    s.Scene("scene45", 4, "INSOP INTOBANK_SP 0\nNXTSCN BANK\n");
    Outlaws(s, "bankgo", "BANK", Every(51, 61, 2));
    s.Scene("scene65", 4, "NXTSCN BANK\n");
    s.Scene("scene48", 4, "NXTSCN FINBANK\n");
    s.Scene("scene49", 4, "NXTSCN FINBANK\n");

    // All four done: the prospector (left) and his mine (right).
    s.Zone("signs", Rect(kLeft, kTop, kMiddleX, kBottom, "scene159", "PROSPSIGN") +
                        Rect(kMiddleX, kTop, kRight, kBottom, "scene163", "MINESIGN"));
    s.Scene("scene186", 10, "ZONES signs\nNEXT scene28\n");
    s.Scene("scene159", 4, "NXTSCN SAVPROSP\n");
    for (int n = 160; n <= 162; ++n) s.Scene(Numbered(n), 4, "NEXT scene28\n");
    // The mine: a lantern and three items, one in each quarter.
    s.Zone("mine", Rect(kLeft, kTop, kMiddleX, kMiddleY, "scene163", "MINELANTERN") +
                       Rect(kMiddleX, kTop, kRight, kMiddleY, "scene163", "MINEITEM1") +
                       Rect(kLeft, kMiddleY, kMiddleX, kBottom, "scene163", "MINEITEM2") +
                       Rect(kMiddleX, kMiddleY, kRight, kBottom, "scene163", "MINEITEM3"));
    s.Scene("scene163", 60, "ZONES mine\nNEXT scene28\n");
    for (int n = 164; n <= 169; ++n) s.Scene(Numbered(n), 4, "NEXT scene170\n");

    // On the way: tossed targets, four whether hit or missed.
    s.Scene("scene170", 4, "NXTSCN PICKTOSS\n");
    s.Zone("toss", Rect(kLeft, kTop, kRight, kBottom, "tosshit", "NEWSCENE"));
    s.Scene("tosshit", 2, "NXTSCN HITTOSS\nNEXT tossgo\n");
    s.Scene("tossgo", 2, "NXTSCN PICKTOSS\n");
    for (int n : {171, 174, 175, 178, 179, 182, 183})
        s.Scene(Numbered(n), 10, "ZONES toss\nNXTSCN MISSTOSS\nNEXT tossgo\n");
    s.Scene("scene185", 4, "NEXT scene187\n");

    // The sign posts: left or right; a wrong way rides back to the first one.
    s.Zone("post", Rect(kLeft, kTop, kMiddleX, kBottom, "scene187", "SHOTLEFT") +
                       Rect(kMiddleX, kTop, kRight, kBottom, "scene187", "SHOTRIGHT"));
    for (int n = 187; n <= 189; ++n)
        s.Scene(Numbered(n), 10, "ZONES post\nNEXT " + Numbered(n) + "\n");
    // The wrong ways' films are a frame longer than the way back would need, so that the
    // next visit sees another quarter shot first.
    s.Scene("scene192", 5, "NEXT scene187\n");
    s.Scene("scene193", 5, "NEXT scene187\n");
    s.Scene("scene208", 4, "NXTSCN BROCKMAN\n");
    Outlaws(s, "rockgo", "BROCKMAN", Every(229, 241, 2));
    s.Scene("scene228", 4, "NXTSCN LROCKMAN\n");
    Outlaws(s, "lrockgo", "LROCKMAN", Every(244, 248, 2));
    s.Scene("scene243", 4, "NXTSCN PICKSIGN\n");

    // The hideout: one approach leads on, the other back.
    s.Zone("hideout", Rect(kLeft, kTop, kMiddleX, kBottom, "scene210", "HIDEFRONT") +
                          Rect(kMiddleX, kTop, kRight, kBottom, "scene210", "HIDEREAR"));
    s.Scene("scene210", 10, "INSOP DIDSIGNPOST 0\nZONES hideout\nNEXT scene210\n");
    // As the wrong ways: another quarter comes first on the next visit.
    s.Scene("scene211", 5, "NEXT scene210\n");
    s.Scene("scene214", 4, "INSOP DIDHIDEOUT 0\nNXTSCN HOTELMEN\n");
    s.Scene("scene76", 4, "NXTSCN HOTELMEN\n");
    Outlaws(s, "hotelgo", "HOTELMEN", {77, 87, 89, 97, 105});
    // The final shoot-out, and the end: no scene follows.
    s.Scene("scene250", 30,
            "PREOP DRSHOOTOUT #5to25\nINSOP DRSHOOTOUT 0\nNXTSCN DRAWGUN\nNEXT scene251\n");
    s.Scene("scene251", 4);

    // Deaths, innocents, and game over, which plays until the menu is used.
    for (int n = 148; n <= 157; ++n) s.Scene(Numbered(n), 4, "NEXT scene28\n");
    s.Scene("scene212", 10, "NEXT scene212\n");
    s.Scene("scene255", 10, "NEXT scene255\n");
    return s;
}

}  // namespace test_support
