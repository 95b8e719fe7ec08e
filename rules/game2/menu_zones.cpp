// The second game's built-in zones: the menu icon and the bottom panel, and the menu's
// items, each list in the order its rectangles are tried.
#include "rules/game_definition.h"

#include "rules/menu_ops.h"
#include "rules/standard_ops.h"
#include "runner/menu_loop.h"
#include "runner/runner_globals.h"

namespace {

// The panel takes a shot without cost, and the shot counts for nothing in the scene.
int16_t RecthitPanel(NZone*, ShotPos*) {
    shotFired = 0;
    return 0;
}

char mainMenuName[] = "MainMenu";
char subMenuName[] = "SubMenu";

NZone mainMenuRects[] = {
    {12, 170, 56, 199, nullptr, 0, RecthitShotMenu, 0, &mainMenuRects[1]},
    {8, 169, 316, 199, nullptr, 0, RecthitPanel, 0, nullptr},
};

NZone subMenuRects[] = {
    {47, 160, 141, 199, nullptr, 0, RecthitContMenu, 0, &subMenuRects[1]},
    {236, 21, 290, 44, nullptr, 0, RecthitExitMenu, 0, &subMenuRects[2]},
    {47, 22, 100, 43, nullptr, 0, RecthitStartMenu, 0, &subMenuRects[3]},
    {47, 64, 100, 84, nullptr, 0, RecthitSaveGame, 0, &subMenuRects[4]},
    {47, 110, 123, 134, nullptr, 0, RecthitLoadGame, 0, &subMenuRects[5]},
    {173, 88, 242, 112, nullptr, 0, RecthitLevel1, 0, &subMenuRects[6]},
    {188, 120, 242, 147, nullptr, 0, RecthitLevel2, 0, &subMenuRects[7]},
    {184, 157, 242, 199, nullptr, 0, RecthitLevel3, 0, nullptr},
};

}  // namespace

Zone SubMenu = {subMenuName, PtrfbNothing, 0, 0, subMenuRects, nullptr, nullptr};
Zone MainMenu = {mainMenuName, PtrfbNothing, 0, 0, mainMenuRects, nullptr, &SubMenu};
