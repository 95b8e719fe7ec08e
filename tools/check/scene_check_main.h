// The checker of the game it is linked with: reads the options, checks, prints the
// findings and gives the exit status. `scenecheck` starts the one of the chosen game.
#pragma once

int SceneCheckMain(int argc, char** argv);
