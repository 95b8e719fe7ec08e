// The one thing the audio thread shares with the game's thread: a ring of device samples
// with one writer (the game's thread at each retrace) and one reader (the device's
// callback), lock-free.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class SampleRing {
public:
    explicit SampleRing(size_t capacity) : slots_(capacity + 1) {}

    size_t Queued() const {
        size_t w = write_.load(std::memory_order_acquire), r = read_.load(std::memory_order_acquire);
        return (w + slots_.size() - r) % slots_.size();
    }
    size_t Capacity() const { return slots_.size() - 1; }

    // Writer: takes as many as there is room for; gives how many.
    size_t Push(const int16_t* samples, size_t count) {
        size_t w = write_.load(std::memory_order_relaxed);
        size_t room = Capacity() - Queued();
        if (count > room) count = room;
        for (size_t i = 0; i < count; ++i) {
            slots_[w] = samples[i];
            w = w + 1 == slots_.size() ? 0 : w + 1;
        }
        write_.store(w, std::memory_order_release);
        return count;
    }

    // Reader: fills `out`; what the ring does not hold is silence. Gives how many came
    // from the ring.
    size_t Pop(int16_t* out, size_t count) {
        size_t r = read_.load(std::memory_order_relaxed);
        size_t have = Queued();
        size_t taken = count < have ? count : have;
        for (size_t i = 0; i < taken; ++i) {
            out[i] = slots_[r];
            r = r + 1 == slots_.size() ? 0 : r + 1;
        }
        read_.store(r, std::memory_order_release);
        for (size_t i = taken; i < count; ++i) out[i] = 0;
        return taken;
    }

private:
    std::vector<int16_t> slots_;
    std::atomic<size_t> write_{0};
    std::atomic<size_t> read_{0};
};

}  // namespace host
