// The second game's demo.
#include "tools/demo_game.h"
#include "tools/demo_rows.h"

using namespace demo_rows;

// Both script lines of scene1aa name scen34a, so renaming the second scene means changing those
// strings as well.
DemoGame SecondGameDemo() {
    std::vector<DemoScene> s;
    s.push_back({"scene1aa", Backdrop::kTitle, "DUSKRIDER II", 30, "INSOP DEFAULT scen34a\nNEXT scen34a\n", {}});
    s.push_back({"scen34a", Backdrop::kStagecoach, "THE STAGECOACH", 30, "NXTSCN PLAYERWON\n", {}});
    return {"scene1aa", s};
}
