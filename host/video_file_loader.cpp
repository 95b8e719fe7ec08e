#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "host/video_file.h"

namespace host {

namespace {

// The folder of the running program, where the module is built and kept.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : self.parent_path();
}

}  // namespace

bool MayBeVideoName(const std::string& path) {
    std::error_code error;
    return std::filesystem::path(path).has_extension() &&
           !std::filesystem::is_directory(path, error);
}

const VideoFileModule* LoadVideoFileModule(std::string* error) {
    static const VideoFileModule* module = nullptr;
    static std::string failure;
    if (module || !failure.empty()) {
        if (!module) *error = failure;
        return module;
    }
    const std::string path = (ProgramFolder() / kVideoFileModuleName).string();
    // Kept loaded to the end of the process: the recording is finished by an exit handler.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        failure = std::string("video files cannot be written: ") + dlerror();
    } else if (auto entry = reinterpret_cast<VideoFileEntry>(dlsym(handle, kVideoFileEntry))) {
        module = entry();
    } else {
        failure = "video files cannot be written: " + path + " is not the video writer";
    }
    if (!module) *error = failure;
    return module;
}

}  // namespace host
