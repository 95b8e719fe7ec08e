// The mmtool commands, each with its options, help and work.
#pragma once
#include "tools/command_line.h"

ToolCommand EncodeCommand();
ToolCommand LibCommand();
ToolCommand CheckCommand();
ToolCommand InfoCommand();
ToolCommand RenderCommand();
ToolCommand PlayCommand();
