// The first game's built-in zones: the menu icon and the panels outside the film, and the
// menu's items, each list in the order its rectangles are tried.
#include "rules/game_definition.h"

#include "rules/menu_ops.h"
#include "rules/standard_ops.h"
#include "runner/menu_loop.h"

namespace {

// The panels take a shot without cost and pass it on to nothing.
int16_t RecthitPanel(NZone*, ShotPos*) { return 0; }

char mainMenuName[] = "MainMenu";
char subMenuName[] = "SubMenu";

NZone mainMenuRects[] = {
    {12, 172, 61, 191, nullptr, 0, RecthitShotMenu, 0, &mainMenuRects[1]},
    {0, 166, 319, 199, nullptr, 0, RecthitPanel, 0, &mainMenuRects[2]},
    {0, 0, 59, 199, nullptr, 0, RecthitPanel, 0, nullptr},
};

NZone subMenuRects[] = {
    {138, 96, 194, 107, nullptr, 0, RecthitContMenu, 0, &subMenuRects[1]},
    {227, 96, 283, 107, nullptr, 0, RecthitExitMenu, 0, &subMenuRects[2]},
    {138, 78, 194, 89, nullptr, 0, RecthitStartMenu, 0, &subMenuRects[3]},
    {227, 59, 283, 72, nullptr, 0, RecthitSaveGame, 0, &subMenuRects[4]},
    {227, 78, 283, 89, nullptr, 0, RecthitLoadGame, 0, &subMenuRects[5]},
    {138, 59, 194, 72, nullptr, 0, RecthitStartBot, 0, &subMenuRects[6]},
    {66, 52, 92, 78, nullptr, 0, RecthitLevel1, 0, &subMenuRects[7]},
    {66, 83, 92, 112, nullptr, 0, RecthitLevel2, 0, &subMenuRects[8]},
    {66, 114, 98, 138, nullptr, 0, RecthitLevel3, 0, nullptr},
};

}  // namespace

Zone SubMenu = {subMenuName, PtrfbNothing, 0, 0, subMenuRects, nullptr, nullptr};
Zone MainMenu = {mainMenuName, PtrfbNothing, 0, 0, mainMenuRects, nullptr, &SubMenu};
