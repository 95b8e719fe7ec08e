// scramble: scrambles or unscrambles a configuration, scene or state file.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/scramble_file.h"

namespace {
constexpr int kUsageError = 2;

const char kUsage[] =
    "Usage: scramble [--config] IN OUT\n"
    "Scrambles IN into OUT with the games' substitution, or unscrambles a scrambled IN\n"
    "(the substitution is its own inverse). Line ends stay as they are.\n"
    "  --config  keep the first line plain, as a configuration file needs\n"
    "  --help    print this text\n";
}  // namespace

int main(int argc, char** argv) {
    ScrambleOptions options;
    const char* files[2];
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--config") == 0) {
            options.keepFirstLine = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "scramble: unknown option %s\n%s", argv[i], kUsage);
            return kUsageError;
        } else if (fileCount < 2) {
            files[fileCount++] = argv[i];
        } else {
            std::fprintf(stderr, "scramble: too many files\n%s", kUsage);
            return kUsageError;
        }
    }
    if (fileCount != 2) {
        std::fprintf(stderr, "scramble: needs IN and OUT\n%s", kUsage);
        return kUsageError;
    }
    std::string error;
    if (!ScrambleFile(files[0], files[1], options, &error)) {
        std::fprintf(stderr, "scramble: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
