// The emulated PC: memory, the I/O bus, the interrupt flag and vectors, host-code handlers,
// the virtual clock that drives every device, and the devices themselves.
#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machine/claim.h"
#include "machine/hardware/frame_timing.h"
#include "machine/host_input.h"
#include "machine/memory.h"
#include "machine/port_device.h"
#include "machine/regs.h"
#include "machine/types.h"
#include "machine/wiring.h"

namespace machine {

class Pic;
class Pit;
class SystemControlPort;
class Bios;
class Dos;
class CHeap;
class Keyboard;
class SoundSink;
class Vga;

enum class TimeMode {
    kReal,    // virtual time follows the host's steady clock: each retrace waits for it
    kFast,    // deterministic: time moves only by the cost of I/O and waits
    kManual,  // a test moves time itself with AdvanceTo
};

using Handler = std::function<void(Regs&)>;

// Receives what the machine shows and asks the host for input; the host implements it.
class HostLink {
public:
    virtual ~HostLink() = default;
    // Called at the start of every vertical retrace (70 Hz): present a frame, read input.
    // The VGA, when installed, gives the frame just scanned (Vga::LastFrame()).
    virtual void OnRetrace() {}
    // Called at each retrace just before OnRetrace, and in real time before the wait for the
    // wall clock to reach it: the frame just scanned is complete, and shown now it is seen a
    // retrace sooner. Only what leaves the machine as it is belongs here (a window's picture).
    virtual void OnFrameScanned() {}
};

// Conventional memory left free to the program when it starts, as a PC with DOS and a
// mouse driver loaded leaves it.
constexpr uint32_t kDefaultFreeConventionalKb = 600;

struct MachineSettings {
    TimeMode timeMode = TimeMode::kFast;
    uint32_t freeConventionalKb = kDefaultFreeConventionalKb;
    std::string gameDir = ".";
    // Where the machine's sound goes: the card's samples and the speaker's tone (may be null).
    SoundSink* sound = nullptr;
};

class Machine {
public:
    explicit Machine(const MachineSettings& settings = {});
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The machine that the engine's free functions (machine/pc.h) act on: the one made last.
    static Machine& Current();
    static bool HasCurrent();

    Memory& mem() { return mem_; }
    Pic& pic() { return *pic_; }
    Pit& pit() { return *pit_; }
    Bios& bios() { return *bios_; }
    Dos& dos() { return *dos_; }
    // The program's C heap, which grows in DOS memory.
    CHeap& heap() { return *heap_; }
    Keyboard& keyboard() { return *keyboard_; }
    HostInput& input() { return input_; }
    // The VGA card, when one is installed (null otherwise).
    Vga* vga() const { return vga_; }
    void AttachVga(Vga* vga) { vga_ = vga; }
    SoundSink* soundSink() const { return sound_; }

    // --- I/O bus -------------------------------------------------------------------------
    // A port nobody claims reads FFh and ignores writes. Each access costs about 1 us of
    // virtual time and is an interrupt window. A program that only polls (PortDevice::
    // IsPollRead) waits: each time its loop comes round to the same poll, time moves on to
    // the next device event, at most kLongestWaitStep. The ports are the device's while the
    // claim lasts; then those still its own go back to the empty bus.
    Claim ClaimPorts(PortRange ports, PortDevice* device);
    uint8_t In(uint16_t port);
    void Out(uint16_t port, uint8_t value);
    void OutW(uint16_t port, uint16_t value);  // low byte to port, high byte to port + 1

    // --- Devices driven by time ------------------------------------------------------------
    // `betweenEvents`: the device also works between its events and is brought up to the
    // present before any other device acts and before the program goes on. Devices due at
    // the same instant act in the order they were added; the device leaves when the claim
    // goes.
    Claim AddTimedDevice(TimedDevice* device, bool betweenEvents = false);
    // The machine keeps the earliest device event until something may have moved it: a port
    // write, a handler, a device event. A device whose schedule changes any other way (a
    // host or test calling it directly) says so here.
    void ScheduleChanged() { nextEventKnown_ = false; }
    // Owns a device that was made for this machine (VGA, sound card, ...); kept until the end.
    template <typename T, typename... Args>
    T& Own(Args&&... args) {
        auto device = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *device;
        owned_.push_back(std::unique_ptr<OwnedBase>(new OwnedHolder<T>(std::move(device))));
        return ref;
    }

    // --- Interrupt flag ----------------------------------------------------------------------
    void Cli() { interruptFlag_ = false; }
    void Sti();
    bool InterruptFlag() const { return interruptFlag_; }
    uint16_t SaveFlags() const { return interruptFlag_ ? kFlagIf : 0; }
    void RestoreFlags(uint16_t flags);
    static constexpr uint16_t kFlagIf = 0x0200;
    // True while a hardware interrupt handler runs.
    bool InHandler() const { return handlerDepth_ > 0; }

    // --- Host-code handlers and interrupts ---------------------------------------------------
    // Gives the handler a far address in the ROM area; calling that address runs it.
    FarPtr RegisterHandler(Handler handler, std::string name);
    // A far function's one address: the same host function always gets the same address,
    // however often the program asks for it.
    FarPtr FunctionAddress(void (*function)(), std::string name);
    // Runs the code at a far address. An address with no handler behind it does nothing.
    void CallFar(FarPtr address, Regs& regs);
    // Said by a driver's service as it starts when all it does is report what the host
    // senses (a joystick reading): to the wait recognition it is a poll like a port read.
    // `function` tells the service's functions apart.
    void ServiceIsPoll(uint16_t function);
    // A software interrupt (INT n): clears the interrupt flag, runs the vector, restores it.
    void SoftwareInterrupt(uint8_t vector, Regs& regs);
    // Lets pending hardware interrupts in when the flag is set (an interrupt window).
    void InterruptWindow();

    // --- Time ---------------------------------------------------------------------------------
    TimeMode timeMode() const { return timeMode_; }
    void SetTimeMode(TimeMode mode);
    Nanoseconds Now() const { return now_; }
    // Spends virtual time as the program's own work (I/O, Idle); paces in real mode.
    void Charge(Nanoseconds cost);
    // Moves virtual time to `target`, handling every device event on the way at its own
    // time and letting interrupts in between. Used by Charge and by tests in manual mode.
    void AdvanceTo(Nanoseconds target);
    // A busy wait's turn: time passes until the next device event (at most
    // kLongestWaitStep), then interrupts come in.
    void Idle();
    // A turn of a loop that may touch no device: costs what a port access does and is an
    // interrupt window, so that time, interrupts and the host's quit come in; a loop that
    // does nothing else waits, as a polling one does.
    void Yield();
    // The longest step of a wait: a wait ends at most this much later than it would polling
    // without steps.
    static constexpr Nanoseconds kLongestWaitStep = kMillisecond;

    // --- Host ---------------------------------------------------------------------------------
    void SetHost(HostLink* host) { host_ = host; }
    HostLink* host() const { return host_; }
    // Called by the machine's frame timing at each retrace start.
    void NotifyRetrace();
    // The VGA's frame timing, which the retraces follow whether or not a VGA is installed.
    const FrameTiming& frameTiming() const { return frameTiming_; }
    // Another device (the VGA) that wants to act at every retrace before the host sees it,
    // for as long as the claim lasts.
    Claim AddRetraceListener(std::function<void()> listener);

    // The host's request to end the program (window closed, --until, script quit). The quit
    // handler runs at the next interrupt window outside any handler.
    void RequestQuit();
    void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    bool QuitRequested() const { return quitRequested_; }

    // For a watchdog on another thread: a count that grows whenever virtual time moves, and
    // whether a quit was asked for that the program has not yet begun.
    uint64_t Progress() const { return progress_.load(std::memory_order_relaxed); }
    bool QuitWaiting() const { return quitWaiting_.load(std::memory_order_relaxed); }

private:
    struct OwnedBase {
        virtual ~OwnedBase() = default;
    };
    template <typename T>
    struct OwnedHolder final : OwnedBase {
        explicit OwnedHolder(std::unique_ptr<T> p) : ptr(std::move(p)) {}
        std::unique_ptr<T> ptr;
    };
    struct RegisteredHandler {
        Handler handler;
        std::string name;
    };

    void ReleasePorts(PortRange ports, PortDevice* device);
    void RemoveTimedDevice(TimedDevice* device);
    Nanoseconds NextEventTime();
    void RunDueEvents();
    void CatchUp();
    Nanoseconds HostNow() const;
    void SleepUntilHostReaches(Nanoseconds t);
    // Moves time on as a wait does, to the next device event, at least `shortest` and at most
    // kLongestWaitStep ahead (in real mode, when the wall clock is further, up to it).
    void WaitStep(Nanoseconds shortest);
    // The wait recognition: a poll with `key` (port, direction and value, or a service).
    // Anything else ends the wait.
    void Poll(uint32_t key);
    void StartWait(uint32_t key);
    void EndWait() { waiting_ = false; }
    void DeliverInterrupt(uint8_t vector);
    void MaybeQuit();

    Memory mem_;
    HostInput input_;
    // Who answers each port: a slot of portSlots_ (0: nobody). A byte a port keeps the map
    // small, and a fresh machine quick to make (a fuzz target makes one for every input). A
    // slot whose device answers no port any more is free for the next device.
    struct PortSlot {
        PortDevice* device;
        uint32_t ports;  // how many it answers
    };
    uint8_t PortSlotFor(PortDevice* device);
    void SetPortOwner(uint16_t port, uint8_t slot);
    PortDevice* PortOwner(uint16_t port) const { return portSlots_[portOwners_[port]].device; }
    std::array<uint8_t, 65536> portOwners_{};
    std::vector<PortSlot> portSlots_{{nullptr, 0}};
    std::vector<TimedDevice*> timed_;
    std::vector<TimedDevice*> betweenEvents_;
    Nanoseconds nextEvent_ = kNever;
    Nanoseconds nextWork_ = kNever;  // of the devices that work between events
    bool nextEventKnown_ = false;
    std::list<std::function<void()>> retraceListeners_;  // a claim keeps its own place
    // After what its devices claim from, which must outlast them.
    std::vector<std::unique_ptr<OwnedBase>> owned_;
    std::vector<RegisteredHandler> handlers_;
    std::map<void (*)(), FarPtr> functionAddresses_;

    bool interruptFlag_ = true;
    int handlerDepth_ = 0;
    size_t serviceIndex_ = 0;  // the handler running
    bool servicePolled_ = false;

    // A wait: since its first poll nothing but polls has happened. The polls of its first
    // turn are kept until the first comes again, which gives the loop's length; once whole
    // turns have repeated them, the program waits, and each new turn is a step.
    static constexpr int kLongestWaitLoop = 64;
    bool waiting_ = false;
    std::array<uint32_t, kLongestWaitLoop> waitLoop_{};
    int waitLoopLength_ = 0;  // 0 while the first turn is still being seen
    int waitPolls_ = 0;       // polls of the first turn seen so far
    int waitPosition_ = 0;    // where in the loop the next poll is expected
    int waitTurnsRepeated_ = 0;

    TimeMode timeMode_;
    Nanoseconds now_ = 0;
    std::chrono::steady_clock::time_point hostStart_;
    Nanoseconds hostOffset_ = 0;  // virtual time when real mode started

    HostLink* host_ = nullptr;
    bool quitRequested_ = false;
    bool quitting_ = false;
    std::function<void()> quitHandler_;
    std::atomic<uint64_t> progress_{0};
    std::atomic<bool> quitWaiting_{false};

    FrameTiming frameTiming_;
    std::unique_ptr<Pic> pic_;
    std::unique_ptr<Pit> pit_;
    std::unique_ptr<SystemControlPort> systemControl_;
    std::unique_ptr<Bios> bios_;
    std::unique_ptr<Dos> dos_;
    std::unique_ptr<CHeap> heap_;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<TimedDevice> frameTimer_;
    Vga* vga_ = nullptr;
    SoundSink* sound_;
};

}  // namespace machine
