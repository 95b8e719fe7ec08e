// The game's configuration file, written by its installer: seven text lines.
#pragma once

// Reads the configuration file of the current directory into the settings; a missing
// file, a bad device letter or an over-long line ends the program.
void ReadConfig();
