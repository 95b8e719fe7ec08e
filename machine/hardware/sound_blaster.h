// The digital sound processor of a Sound Blaster compatible card: reset (base + 6), read
// data (base + 0Ah), write command or data and write status (base + 0Ch), read status and
// interrupt acknowledge (base + 0Eh). It plays 8-bit unsigned mono sound that it pulls by
// DMA, one byte at each sample time, and raises its IRQ at the end of every block.
#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>

#include "machine/claim.h"
#include "machine/port_device.h"
#include "machine/wiring.h"

namespace machine {

class Machine;
class DmaController;
class SoundSink;

// A card as the machine is built with it: each of its chips can be left out, its wiring
// need not be what the game's configuration says, and a DSP may fail to identify itself.
struct SoundBlasterConfig {
    bool present = true;
    DspWiring wiring = kStandardPc.soundBlaster;
    bool dsp = true;
    bool dspIdentifies = true;
    bool fm = true;
};

class SoundBlasterDsp final : public PortDevice, public TimedDevice {
public:
    SoundBlasterDsp(Machine& machine, DmaController& dma, const DspWiring& wiring,
                    bool identifies = true);
    SoundBlasterDsp(const SoundBlasterDsp&) = delete;
    SoundBlasterDsp& operator=(const SoundBlasterDsp&) = delete;
    uint8_t Read(uint16_t port) override;               // base + 0Ah, 0Ch, 0Eh
    void Write(uint16_t port, uint8_t value) override;  // base + 6, 0Ch
    // The write status, and the read status while it acknowledges nothing.
    bool IsPollRead(uint16_t port) const override;
    Nanoseconds NextEvent() const override;
    void AdvanceTo(Nanoseconds now) override;
    Nanoseconds NextWork() const override { return std::min(NextEvent(), nextSample_); }

    void SetSink(SoundSink* sink) { sink_ = sink; }

    bool Playing() const { return mode_ != Mode::kIdle; }
    bool SpeakerOn() const { return speakerOn_; }
    // Time between samples: 256 - time constant microseconds.
    Nanoseconds SamplePeriod() const;

private:
    enum class Mode { kIdle, kSingleCycle, kAutoInit };

    void Reset();
    void Command(uint8_t value);
    void Execute();
    void StartOutput(Mode mode, uint16_t lengthMinusOne);
    void PlaySample();
    void RaiseIrq();
    Nanoseconds BlockEndTime() const;

    Machine& machine_;
    DmaController& dma_;
    DspWiring wiring_;
    bool identifies_;
    SoundSink* sink_ = nullptr;

    bool inReset_ = false;
    Nanoseconds resetAnswerAt_ = kNever;  // when AAh appears after a reset
    Nanoseconds testIrqAt_ = kNever;      // when the F2h command's interrupt comes
    std::deque<uint8_t> output_;          // bytes the program may read
    uint8_t lastRead_ = 0xFF;

    // The command being received and its data bytes.
    uint8_t command_ = 0;
    int argsWanted_ = 0;
    uint8_t args_[2] = {0, 0};
    int argsHave_ = 0;

    bool speakerOn_ = false;
    uint8_t timeConstant_ = 0;
    uint16_t autoBlockMinusOne_ = 0x07FF;
    Mode mode_ = Mode::kIdle;
    uint32_t blockLeft_ = 0;  // bytes still to play in this block
    Nanoseconds nextSample_ = kNever;

    bool irqRaised_ = false;  // the line is up until the program acknowledges it
    Claim resetPort_;
    Claim dataPorts_;
    Claim timed_;
};

// Puts the configured card into the machine; gives its DSP, or null when it has none.
SoundBlasterDsp* InstallSoundBlaster(Machine& machine, DmaController& dma,
                                     const SoundBlasterConfig& config);

}  // namespace machine
