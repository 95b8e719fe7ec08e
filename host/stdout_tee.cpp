#include "host/stdout_tee.h"

#include <unistd.h>

#include <cstdio>
#include <thread>

namespace host {

namespace {

constexpr size_t kKeptBytes = 4096;
constexpr int kKeptLines = 25;

int gOriginal = -1;  // the file standard output had before the tee
int gPipeRead = -1;
std::thread gReader;
std::string gKept;

void CopyAll() {
    char buffer[4096];
    for (;;) {
        ssize_t got = read(gPipeRead, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(gOriginal, buffer + done, size_t(got - done));
            if (put <= 0) break;
            done += put;
        }
        gKept.append(buffer, size_t(got));
        if (gKept.size() > 2 * kKeptBytes) gKept.erase(0, gKept.size() - kKeptBytes);
    }
}

std::string LastLines(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    size_t start = text.size();
    for (int lines = 0; lines < kKeptLines && start > 0; ++lines) {
        size_t newline = text.rfind('\n', start - 1);
        start = newline == std::string::npos ? 0 : newline;
    }
    if (start < text.size() && text[start] == '\n') ++start;
    return text.substr(start);
}

}  // namespace

bool StartStdoutTee() {
    int ends[2];
    std::fflush(stdout);
    if (pipe(ends) != 0) return false;
    // The terminal saw each line as it came; so it still does.
    if (isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOLBF, 0);
    gOriginal = dup(STDOUT_FILENO);
    if (gOriginal < 0 || dup2(ends[1], STDOUT_FILENO) < 0) {
        close(ends[0]);
        close(ends[1]);
        if (gOriginal >= 0) close(gOriginal);
        gOriginal = -1;
        return false;
    }
    close(ends[1]);
    gPipeRead = ends[0];
    gReader = std::thread(CopyAll);
    return true;
}

std::string StopStdoutTee() {
    if (gOriginal < 0) return "";
    std::fflush(stdout);
    // The pipe's last writer goes, so the reader sees its end once it has copied everything.
    dup2(gOriginal, STDOUT_FILENO);
    gReader.join();
    close(gOriginal);
    gOriginal = -1;
    close(gPipeRead);
    gPipeRead = -1;
    return LastLines(gKept);
}

}  // namespace host
