// The first game's command line; its options override the configuration file.
#pragma once

// Applies the options in order; "-^" prints the usage text and ends the program.
void ReadOptions(int argc, char** argv);
