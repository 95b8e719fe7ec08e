// The scene checker with one game's rules and op tables (each scenecheck-<game> links its
// game, as DUSK_GAMES says); `scenecheck` starts it.
#include "tools/check/scene_check_main.h"

int main(int argc, char** argv) { return SceneCheckMain(argc, argv); }
