// The entry of every game program: apps/CMakeLists.txt makes one for each game, and the
// game it plays is the one it is linked with.
#include "host/game_program.h"
#include "runner/menu_loop.h"
#include "shell/main_sequence.h"
#include "shell/options.h"

namespace {

// The middle of the menu zone's first rectangle, the icon that opens the menu.
host::PicturePoint MenuIcon() {
    const NZone& icon = *MainMenu.rects;
    return {(icon.x1 + icon.x2) / 2, (icon.y1 + icon.y2) / 2};
}

}  // namespace

int main(int argc, char** argv) {
    return host::RunGameProgram(
        argc, argv, {ProgramMain, ExitFromHost, PrintProgramUsage, PlayingSceneName, MenuIcon()});
}
