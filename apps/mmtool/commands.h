// The mmtool commands; each takes the arguments after its name and gives the exit status.
#pragma once
#include <string>
#include <vector>

using Args = std::vector<std::string>;

int RunEncode(const Args& args);
int RunLib(const Args& args);
int RunInfo(const Args& args);
int RunRender(const Args& args);
int RunPlay(const Args& args);
