// How the emulated disk's names map onto host files: "\" and "/" both separate, a drive
// letter picks a mount (every drive is the game directory unless mounted elsewhere), a name
// without a drive is relative to the game directory (the program's current directory),
// letter case is ignored where a file exists, and no name climbs out of its drive's root.
#pragma once
#include <map>
#include <string>

#include "machine/dos/dos_error.h"

namespace machine {

class DosNames {
public:
    explicit DosNames(std::string gameDir);

    void Mount(char drive, std::string hostDir);
    const std::string& gameDir() const { return gameDir_; }

    // The host path a DOS name stands for. Components that exist are matched without regard
    // to case; the rest are kept as given (for files about to be created). A ".." above the
    // drive's root gives kDosPathNotFound.
    DosError Resolve(const std::string& dosName, std::string* hostPath) const;
    // The host directory of the drive a name lies on: two names with different roots are on
    // different devices.
    const std::string& RootOf(const std::string& dosName) const;

private:
    const std::string& DriveRoot(char drive) const;

    std::string gameDir_;
    std::map<char, std::string> mounts_;
};

}  // namespace machine
