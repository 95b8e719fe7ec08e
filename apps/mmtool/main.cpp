// mmtool: makes, checks and inspects the movie, library and buffer files.
#include "apps/mmtool/commands.h"

int main(int argc, char** argv) {
    const Tool mmtool{"mmtool", "makes, checks and inspects the movie, library and buffer files",
                      {EncodeCommand(), LibCommand(), CheckCommand(), InfoCommand(), RenderCommand(),
                       PlayCommand()}};
    return RunTool(mmtool, argc, argv);
}
