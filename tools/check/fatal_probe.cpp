/*
 * Forks, runs the step in the child with its output sent down a pipe, and judges from the exit
 * status whether the step came back. Whatever the step changes in memory is lost with the child.
 */
#include "tools/check/fatal_probe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

StepOutcome RunStepInChild(const std::function<void()>& step) {
    std::fflush(nullptr);  // the child would write the parent's pending output again
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {true, "cannot start a check: no pipe"};
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {true, "cannot start a check: no process"};
    }
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        step();
        std::fflush(stdout);
        // Skips the exit handlers copied from the parent.
        _exit(0);
    }
    // While the parent held this end, the read below would never see the end of the output.
    close(pipeEnds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    // Waited for only after the pipe is drained: a child blocked on a full pipe would never end.
    waitpid(child, &status, 0);
    return {!WIFEXITED(status) || WEXITSTATUS(status) != 0, message};
}

std::optional<std::string> FatalMessageOf(const std::function<void()>& step) {
    StepOutcome outcome = RunStepInChild(step);
    if (!outcome.ended) return std::nullopt;
    if (outcome.output.empty()) return "the games' own loading stopped here without a message";
    return outcome.output;
}
