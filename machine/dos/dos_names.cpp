#include "machine/dos/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace machine {

namespace {

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return i == a.size() && b[i] == '\0';
}

bool HasDrive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` that is `component` but for letter case; the component itself when
// none is (or when it exists as given). Of several matches the first in byte order wins,
// so that the choice never depends on the order the host lists a directory in.
std::string MatchEntry(const std::string& dir, const std::string& component) {
    if (Exists(dir + "/" + component)) return component;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return component;
    std::string best;
    while (const dirent* e = ::readdir(d))
        if (SameIgnoringCase(component, e->d_name) && (best.empty() || e->d_name < best))
            best = e->d_name;
    ::closedir(d);
    return best.empty() ? component : best;
}

}  // namespace

DosNames::DosNames(std::string gameDir) : gameDir_(std::move(gameDir)) {}

void DosNames::Mount(char drive, std::string hostDir) { mounts_[FoldCase(drive)] = std::move(hostDir); }

const std::string& DosNames::DriveRoot(char drive) const {
    auto it = mounts_.find(FoldCase(drive));
    return it == mounts_.end() ? gameDir_ : it->second;
}

const std::string& DosNames::RootOf(const std::string& dosName) const {
    return HasDrive(dosName) ? DriveRoot(dosName[0]) : gameDir_;
}

DosError DosNames::Resolve(const std::string& dosName, std::string* hostPath) const {
    std::string rest = HasDrive(dosName) ? dosName.substr(2) : dosName;
    if (rest.empty()) return kDosPathNotFound;

    std::vector<std::string> components;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t stop = rest.find_first_of("\\/", start);
        if (stop == std::string::npos) stop = rest.size();
        std::string part = rest.substr(start, stop - start);
        start = stop + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // The drive's root is the top of the emulated disk.
            if (components.empty()) return kDosPathNotFound;
            components.pop_back();
            continue;
        }
        components.push_back(std::move(part));
    }

    std::string path = RootOf(dosName);
    for (const std::string& part : components) path += "/" + MatchEntry(path, part);
    *hostPath = std::move(path);
    return kDosOk;
}

}  // namespace machine
