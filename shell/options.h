// The first game's command line; its options override the configuration file.
#pragma once

// Applies the options in order; "-^" prints the usage text and ends the program.
void ReadOptions(int argc, char** argv);
// The program's --help: its usage line and the options' lines of the usage text, to
// standard output (the host's options follow).
void PrintProgramUsage(const char* programName);
