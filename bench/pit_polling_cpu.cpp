// Host CPU share of a program that only waits: for 2 s of real-mode virtual time it polls
// channel 0's read-back (as the playback clock does), or the VGA's retrace bit, or spins on
// Idle(). Goal: under 1 % of one core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "machine/machine.h"
#include "machine/standard_pc.h"

namespace {

using machine::Machine;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + tv.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <typename Poll>
void MeasureWaiting(benchmark::State& state, Poll poll) {
    constexpr machine::Nanoseconds kWaitFor = 2 * machine::kSecond;
    double share = 0;
    long long polls = 0;
    for (auto _ : state) {
        // The PC the games run on, with every device that keeps time installed.
        machine::StandardPcConfig config;
        config.machine.timeMode = machine::TimeMode::kReal;
        Machine* pc = &machine::BuildStandardPc(config);
        double cpuStart = CpuSeconds();
        auto wallStart = std::chrono::steady_clock::now();
        machine::Nanoseconds end = pc->Now() + kWaitFor;
        for (polls = 0; pc->Now() < end; ++polls) poll(*pc);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart)
                          .count();
        share = (CpuSeconds() - cpuStart) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_share_pct"] = share * 100.0;
    state.counters["polls"] = double(polls);
}

void BM_PitReadBackPollingCpuShare(benchmark::State& state) {
    MeasureWaiting(state, [](Machine& pc) {
        pc.Cli();  // as the playback clock reads it: no tick in between
        pc.Out(0x43, 0xC2);  // read-back: latch status and count of channel 0
        benchmark::DoNotOptimize(pc.In(0x40));
        benchmark::DoNotOptimize(pc.In(0x40));
        benchmark::DoNotOptimize(pc.In(0x40));
        pc.Sti();
    });
}
BENCHMARK(BM_PitReadBackPollingCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_RetraceBitPollingCpuShare(benchmark::State& state) {
    MeasureWaiting(state, [](Machine& pc) { benchmark::DoNotOptimize(pc.In(0x3DA)); });
}
BENCHMARK(BM_RetraceBitPollingCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleWaitCpuShare(benchmark::State& state) {
    MeasureWaiting(state, [](Machine& pc) { pc.Idle(); });
}
BENCHMARK(BM_IdleWaitCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
