// Host CPU share of a program that only waits on the timer: it polls channel 0's read-back
// (as the playback clock does) for 2 s of real-mode virtual time. Goal: under 5 % of a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "machine/machine.h"

namespace {

using machine::Machine;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + tv.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_PitReadBackPollingCpuShare(benchmark::State& state) {
    constexpr machine::Nanoseconds kPollFor = 2 * machine::kSecond;
    double share = 0;
    long long polls = 0;
    for (auto _ : state) {
        auto pc = std::make_unique<Machine>(machine::MachineSettings{machine::TimeMode::kReal});
        pc->Cli();  // as the playback clock reads it: no tick in between
        double cpuStart = CpuSeconds();
        auto wallStart = std::chrono::steady_clock::now();
        machine::Nanoseconds end = pc->Now() + kPollFor;
        polls = 0;
        while (pc->Now() < end) {
            pc->Out(0x43, 0xC2);  // read-back: latch status and count of channel 0
            benchmark::DoNotOptimize(pc->In(0x40));
            benchmark::DoNotOptimize(pc->In(0x40));
            benchmark::DoNotOptimize(pc->In(0x40));
            ++polls;
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart)
                          .count();
        share = (CpuSeconds() - cpuStart) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_share_pct"] = share * 100.0;
    state.counters["polls"] = double(polls);
}
BENCHMARK(BM_PitReadBackPollingCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
