// Runs a fuzz target's entry point once over each file it is given (folders: every file in
// them), as libFuzzer does when it is only given a corpus, so that ./test replays every corpus
// without libFuzzer. A fault in the reader ends this program as it would the fuzzer.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

#if defined(__SANITIZE_ADDRESS__)
#define DUSK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUSK_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// libFuzzer stops an input that allocates more than this; without it a reader that believes
// a header's size would only be slow here. AddressSanitizer needs its address space: there
// the test sets the allocator's limit (fuzz/CMakeLists.txt).
constexpr rlim_t kMemoryLimit = rlim_t(2048) << 20;

void LimitMemory() {
#ifndef DUSK_ADDRESS_SANITIZER
    rlimit limit{kMemoryLimit, kMemoryLimit};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

std::vector<std::filesystem::path> InputsIn(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(path);
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    LimitMemory();
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        // A target may have no findings kept yet, or no seeds.
        if (!std::filesystem::exists(argv[i])) continue;
        for (const auto& input : InputsIn(argv[i])) {
            std::fprintf(stderr, "%s\n", input.c_str());
            std::ifstream file(input, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", replayed);
    return 0;
}
