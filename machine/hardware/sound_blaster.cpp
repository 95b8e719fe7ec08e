/*
 * Gathers the program's command bytes, runs each command, and turns DMA bytes into timed samples
 * for the sound sink. Write feeds Command, which calls Execute once the data bytes are complete;
 * the output commands set nextSample_ and blockLeft_. From there AdvanceTo works in virtual time:
 * it delivers the reset answer, the test interrupt and the samples due. NextEvent reports the
 * first two and the block's end, but not single samples. A time of kNever means that nothing is
 * pending.
 */
#include "machine/hardware/sound_blaster.h"

#include "machine/hardware/dma.h"
#include "machine/hardware/fm_chip.h"
#include "machine/hardware/pic.h"
#include "machine/machine.h"
#include "machine/sound_sink.h"

namespace machine {

namespace {

// Port offsets from the card's base.
constexpr uint16_t kReset = 0x06;
constexpr uint16_t kReadData = 0x0A;
constexpr uint16_t kWrite = 0x0C;
constexpr uint16_t kReadStatus = 0x0E;

constexpr uint8_t kResetAnswer = 0xAA;
constexpr uint8_t kSilence = 0x80;
constexpr Nanoseconds kResetTime = 10 * kMicrosecond;
constexpr Nanoseconds kTestIrqDelay = 10 * kMicrosecond;

// The commands the card takes and the data bytes each one expects.
enum : uint8_t {
    kSingleCycleOutput = 0x14,
    kAutoInitOutput = 0x1C,
    kSetTimeConstant = 0x40,
    kSetBlockSize = 0x48,
    kHaltDma = 0xD0,
    kSpeakerOn = 0xD1,
    kSpeakerOff = 0xD3,
    kIdentify = 0xE0,
    kRaiseIrq = 0xF2,
};

struct CommandShape {
    uint8_t command;
    int dataBytes;
};
// A command handled in Execute needs its data count here: a byte that is not listed counts as
// taking no data and runs at once. No count may exceed 2, the size of args_.
constexpr CommandShape kCommands[] = {
    {kSingleCycleOutput, 2}, {kAutoInitOutput, 0}, {kSetTimeConstant, 1}, {kSetBlockSize, 2},
    {kHaltDma, 0},           {kSpeakerOn, 0},      {kSpeakerOff, 0},      {kIdentify, 1},
    {kRaiseIrq, 0},
};

}  // namespace

// Two claims leave the ports between them alone; InstallSoundBlaster puts the FM chip at base +
// 08h.
SoundBlasterDsp::SoundBlasterDsp(Machine& machine, DmaController& dma, const DspWiring& wiring,
                                 bool identifies)
    : machine_(machine),
      dma_(dma),
      wiring_(wiring),
      identifies_(identifies),
      resetPort_(machine.ClaimPorts(
          {uint16_t(wiring.base + kReset), uint16_t(wiring.base + kReset)}, this)),
      dataPorts_(machine.ClaimPorts(
          {uint16_t(wiring.base + kReadData), uint16_t(wiring.base + kReadStatus)}, this)),
      // Samples play one by one between the events: the machine keeps the card up to date.
      timed_(machine.AddTimedDevice(this, true)) {}

// Time constant 131 gives 125 microseconds, or 8000 samples a second. The largest, 255, still
// gives 1, so the period is never zero and AdvanceTo's loop always moves on.
Nanoseconds SoundBlasterDsp::SamplePeriod() const {
    return Nanoseconds(256 - timeConstant_) * kMicrosecond;
}

bool SoundBlasterDsp::IsPollRead(uint16_t port) const {
    uint16_t offset = uint16_t(port - wiring_.base);
    return offset == kWrite || (offset == kReadStatus && !irqRaised_);
}

uint8_t SoundBlasterDsp::Read(uint16_t port) {
    switch (port - wiring_.base) {
        case kReadData:
            // An empty queue gives the last byte again, or FFh before the first one.
            if (!output_.empty()) {
                lastRead_ = output_.front();
                output_.pop_front();
            }
            return lastRead_;
        case kWrite:
            return inReset_ ? 0xFF : 0x7F;  // bit 7: cannot take a byte
        case kReadStatus:
            if (irqRaised_) {
                irqRaised_ = false;
                machine_.pic().Lower(wiring_.irq);
            }
            return output_.empty() ? 0x7F : 0xFF;  // bit 7: a byte is ready
        default:
            return 0xFF;
    }
}

void SoundBlasterDsp::Write(uint16_t port, uint8_t value) {
    switch (port - wiring_.base) {
        case kReset:
            // A reset takes two writes: bit 0 set stops everything, and bit 0 clear then starts
            // the wait for AAh. A clear without a set before it does nothing.
            if (value & 1) {
                Reset();
                inReset_ = true;
            } else if (inReset_) {
                inReset_ = false;
                resetAnswerAt_ = machine_.Now() + kResetTime;
            }
            return;
        case kWrite:
            if (!inReset_) Command(value);
            return;
        default:
            return;
    }
}

// Also drops a half-received command and an answer still pending, so the next byte accepted is a
// command.
void SoundBlasterDsp::Reset() {
    mode_ = Mode::kIdle;
    nextSample_ = kNever;
    testIrqAt_ = kNever;
    resetAnswerAt_ = kNever;
    output_.clear();
    argsWanted_ = argsHave_ = 0;
    command_ = 0;
    speakerOn_ = false;
}

// A byte is data while the current command lacks some, otherwise a new command. For 14h, FFh, 07h:
// 14h sets argsWanted_ to 2, FFh and 07h fill args_, and the last runs it with word 07FFh, a block
// of 2048 bytes.
void SoundBlasterDsp::Command(uint8_t value) {
    if (argsHave_ < argsWanted_) {
        args_[argsHave_++] = value;
        if (argsHave_ == argsWanted_) Execute();
        return;
    }
    command_ = value;
    argsWanted_ = argsHave_ = 0;
    for (const CommandShape& shape : kCommands)
        if (shape.command == value) argsWanted_ = shape.dataBytes;
    if (argsWanted_ == 0) Execute();
}

void SoundBlasterDsp::Execute() {
    uint16_t word = uint16_t(args_[0] | (args_[1] << 8));
    switch (command_) {
        case kSingleCycleOutput:
            StartOutput(Mode::kSingleCycle, word);
            break;
        case kAutoInitOutput:
            StartOutput(Mode::kAutoInit, autoBlockMinusOne_);
            break;
        case kSetTimeConstant:
            timeConstant_ = args_[0];
            break;
        case kSetBlockSize:
            autoBlockMinusOne_ = word;
            break;
        case kHaltDma:
            mode_ = Mode::kIdle;
            nextSample_ = kNever;
            break;
        case kSpeakerOn:
            speakerOn_ = true;
            break;
        case kSpeakerOff:
            speakerOn_ = false;
            break;
        case kIdentify:
            output_.push_back(identifies_ ? uint8_t(~args_[0]) : args_[0]);
            break;
        case kRaiseIrq:
            testIrqAt_ = machine_.Now() + kTestIrqDelay;
            break;
        default:  // commands this card does not know are taken and ignored
            break;
    }
    argsWanted_ = argsHave_ = 0;
}

void SoundBlasterDsp::StartOutput(Mode mode, uint16_t lengthMinusOne) {
    mode_ = mode;
    // Lengths are sent less one: 0 plays 1 byte and FFFFh plays 65536, which needs more than 16
    // bits.
    blockLeft_ = uint32_t(lengthMinusOne) + 1;
    nextSample_ = machine_.Now() + SamplePeriod();
}

// The block's end when the DMA will feed every sample of it. While the channel is masked, or
// runs out first, nothing ends it until the program changes the DMA (a port write).
Nanoseconds SoundBlasterDsp::BlockEndTime() const {
    if (nextSample_ == kNever || blockLeft_ == 0 || dma_.Masked(wiring_.dma)) return kNever;
    // The DMA count is also one less than the bytes it has left: a count of 99 feeds 100, too few
    // when blockLeft_ is 101.
    if (!dma_.AutoInitialises(wiring_.dma) &&
        uint32_t(dma_.CurrentCount(wiring_.dma)) + 1 < blockLeft_)
        return kNever;
    // The next sample is itself one of blockLeft_, hence the minus one: with 2048 left at 125
    // microseconds, the block ends 255875 microseconds after it.
    return nextSample_ + Nanoseconds(blockLeft_ - 1) * SamplePeriod();
}

Nanoseconds SoundBlasterDsp::NextEvent() const {
    Nanoseconds next = BlockEndTime();
    if (resetAnswerAt_ < next) next = resetAnswerAt_;
    if (testIrqAt_ < next) next = testIrqAt_;
    return next;
}

// Each one-off time goes back to kNever as it fires, so that it fires once. The loop then catches
// up on the samples due, oldest first.
void SoundBlasterDsp::AdvanceTo(Nanoseconds now) {
    if (resetAnswerAt_ <= now) {
        resetAnswerAt_ = kNever;
        output_.push_back(kResetAnswer);
    }
    if (testIrqAt_ <= now) {
        testIrqAt_ = kNever;
        RaiseIrq();
    }
    while (nextSample_ <= now) PlaySample();
}

void SoundBlasterDsp::PlaySample() {
    Nanoseconds at = nextSample_;
    // Moved on before the transfer, so a masked channel lets sample times pass while blockLeft_
    // stays put. The period is read afresh, so a new time constant applies from here.
    nextSample_ += SamplePeriod();
    // While the channel is masked the card's request waits and no sample plays.
    std::optional<DmaController::Cycle> cycle = dma_.Transfer(wiring_.dma);
    if (!cycle) return;
    // With the speaker off the DMA byte is still used up and the block still counts down; the sink
    // gets the mid-level instead.
    if (sink_) sink_->Sample(at, speakerOn_ ? cycle->toDevice : kSilence, SamplePeriod());
    if (--blockLeft_ > 0) return;
    RaiseIrq();
    if (mode_ == Mode::kAutoInit) {
        // Read again at each block's end, so a block size sent during play applies from the next
        // block.
        blockLeft_ = uint32_t(autoBlockMinusOne_) + 1;
    } else {
        mode_ = Mode::kIdle;
        nextSample_ = kNever;
    }
}

void SoundBlasterDsp::RaiseIrq() {
    // The line stays up until base + 0Eh is read; no new edge reaches the PIC meanwhile.
    if (irqRaised_) return;
    irqRaised_ = true;
    machine_.pic().Raise(wiring_.irq);
}

SoundBlasterDsp* InstallSoundBlaster(Machine& machine, DmaController& dma,
                                     const SoundBlasterConfig& config) {
    if (!config.present) return nullptr;
    constexpr uint16_t kFmIndex = 0x08;
    // The FM chip goes in even when the DSP is left out, so a null result does not mean that there
    // is no card.
    if (config.fm) machine.Own<FmChip>(machine, uint16_t(config.wiring.base + kFmIndex));
    if (!config.dsp) return nullptr;
    auto& dsp = machine.Own<SoundBlasterDsp>(machine, dma, config.wiring, config.dspIdentifies);
    dsp.SetSink(machine.soundSink());
    return &dsp;
}

}  // namespace machine
