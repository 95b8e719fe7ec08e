#include "machine/machine.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "machine/bios/bios.h"
#include "machine/bios/keyboard.h"
#include "machine/dos/dos.h"
#include "machine/hardware/pic.h"
#include "machine/hardware/pit.h"
#include "machine/hardware/system_control_port.h"
#include "machine/libc/c_heap.h"

namespace machine {

namespace {

Machine* gCurrent = nullptr;

constexpr Nanoseconds kPortCost = kMicrosecond;  // one ISA bus cycle, roughly
// Handler addresses in the ROM segment start here; the font and tables live above.
constexpr uint16_t kFirstHandlerOffset = 0x0100;
constexpr uint16_t kLastHandlerOffset = 0x7FFF;

// Keys of polls for the wait recognition: a read is its port; a write adds its value.
constexpr uint32_t kWriteKey = 0x10000;
constexpr uint32_t kYieldKey = 0x40000000;
constexpr uint32_t kServiceKey = 0x80000000;
uint32_t WriteKey(uint16_t port, uint8_t value) { return kWriteKey | uint32_t(value) << 17 | port; }

// Vertical retrace at the 320 x 200 mode's 70 Hz, for the VGA and for the host's frames.
class FrameTimer final : public TimedDevice {
public:
    explicit FrameTimer(Machine& machine)
        : machine_(machine),
          period_(machine.frameTiming().retracePeriod),
          next_(period_),
          timed_(machine.AddTimedDevice(this)) {}
    Nanoseconds NextEvent() const override { return next_; }
    void AdvanceTo(Nanoseconds now) override {
        while (next_ <= now) {
            next_ += period_;
            machine_.NotifyRetrace();
        }
    }

private:
    Machine& machine_;
    Nanoseconds period_;
    Nanoseconds next_;
    Claim timed_;
};

}  // namespace

Machine::Machine(const MachineSettings& settings)
    : timeMode_(settings.timeMode),
      hostStart_(std::chrono::steady_clock::now()),
      frameTiming_(kStandardPc.frame),
      sound_(settings.sound) {
    gCurrent = this;
    // Room for a standard PC's devices and handlers from the start: a fuzz target makes a
    // machine for every input, and each regrowth is one more allocation.
    timed_.reserve(16);
    portSlots_.reserve(16);
    owned_.reserve(16);
    handlers_.reserve(32);
    pic_ = std::make_unique<Pic>(*this, kStandardPc.pic);
    pit_ = std::make_unique<Pit>(*this, kStandardPc.pit);
    systemControl_ = std::make_unique<SystemControlPort>(*this, kStandardPc.systemControl);
    frameTimer_ = std::make_unique<FrameTimer>(*this);
    bios_ = std::make_unique<Bios>(*this);
    dos_ = std::make_unique<Dos>(*this, settings.freeConventionalKb, settings.gameDir);
    heap_ = std::make_unique<CHeap>();
    keyboard_ = std::make_unique<Keyboard>(*this);
}

Machine::~Machine() {
    if (gCurrent == this) gCurrent = nullptr;
}

Machine& Machine::Current() { return *gCurrent; }
bool Machine::HasCurrent() { return gCurrent != nullptr; }

// --- I/O bus ---------------------------------------------------------------------------------

uint8_t Machine::PortSlotFor(PortDevice* device) {
    size_t free = 0;
    for (size_t slot = 1; slot < portSlots_.size(); ++slot) {
        if (portSlots_[slot].ports == 0) {
            if (free == 0) free = slot;
        } else if (portSlots_[slot].device == device) {
            return uint8_t(slot);
        }
    }
    if (free == 0) {
        if (portSlots_.size() > UINT8_MAX)
            throw std::length_error("more devices on ports than the port map holds");
        free = portSlots_.size();
        portSlots_.push_back({});
    }
    portSlots_[free] = {device, 0};
    return uint8_t(free);
}

void Machine::SetPortOwner(uint16_t port, uint8_t slot) {
    if (portOwners_[port]) --portSlots_[portOwners_[port]].ports;
    portOwners_[port] = slot;
    if (slot) ++portSlots_[slot].ports;
}

Claim Machine::ClaimPorts(PortRange ports, PortDevice* device) {
    uint8_t slot = PortSlotFor(device);
    for (uint32_t p = ports.first; p <= ports.last; ++p) SetPortOwner(uint16_t(p), slot);
    return Claim([this, ports, device] { ReleasePorts(ports, device); });
}

// A port another device has claimed since stays that device's.
void Machine::ReleasePorts(PortRange ports, PortDevice* device) {
    for (uint32_t p = ports.first; p <= ports.last; ++p)
        if (PortOwner(uint16_t(p)) == device) SetPortOwner(uint16_t(p), 0);
}

uint8_t Machine::In(uint16_t port) {
    if (PortOwner(port) && PortOwner(port)->IsPollRead(port))
        Poll(port);
    else
        EndWait();
    Charge(kPortCost);
    PortDevice* device = PortOwner(port);
    uint8_t value = device ? device->Read(port) : 0xFF;
    InterruptWindow();
    return value;
}

void Machine::Out(uint16_t port, uint8_t value) {
    bool poll = PortOwner(port) && PortOwner(port)->IsPollWrite(port, value);
    if (poll)
        Poll(WriteKey(port, value));
    else
        EndWait();
    Charge(kPortCost);
    PortDevice* device = PortOwner(port);
    if (device) device->Write(port, value);
    if (!poll && (!device || device->WritesMoveEvents())) ScheduleChanged();
    // An unmask or an end-of-interrupt may let a waiting request in right after the write.
    InterruptWindow();
}

void Machine::OutW(uint16_t port, uint16_t value) {
    Out(port, uint8_t(value));
    Out(uint16_t(port + 1), uint8_t(value >> 8));
}

// --- Timed devices -----------------------------------------------------------------------------

Claim Machine::AddTimedDevice(TimedDevice* device, bool betweenEvents) {
    timed_.push_back(device);
    if (betweenEvents) betweenEvents_.push_back(device);
    ScheduleChanged();
    return Claim([this, device] { RemoveTimedDevice(device); });
}

void Machine::RemoveTimedDevice(TimedDevice* device) {
    timed_.erase(std::remove(timed_.begin(), timed_.end(), device), timed_.end());
    betweenEvents_.erase(std::remove(betweenEvents_.begin(), betweenEvents_.end(), device),
                         betweenEvents_.end());
    ScheduleChanged();
}

// Asked at every port access; the scan of the devices runs only after a change.
Nanoseconds Machine::NextEventTime() {
    if (!nextEventKnown_) {
        nextEvent_ = kNever;
        for (const TimedDevice* d : timed_) nextEvent_ = std::min(nextEvent_, d->NextEvent());
        nextWork_ = kNever;
        for (const TimedDevice* d : betweenEvents_) nextWork_ = std::min(nextWork_, d->NextWork());
        nextEventKnown_ = true;
    }
    return nextEvent_;
}

// What such a device does between its events changes no other device's schedule. Called
// right after NextEventTime, which keeps nextWork_ up to date as well.
void Machine::CatchUp() {
    if (now_ < nextWork_) return;
    nextWork_ = kNever;
    for (TimedDevice* d : betweenEvents_) {
        d->AdvanceTo(now_);
        nextWork_ = std::min(nextWork_, d->NextWork());
    }
}

void Machine::RunDueEvents() {
    CatchUp();
    // A device's event may make another device's event due (the frame timer's listeners,
    // say), so look again until nothing is due at this instant.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < timed_.size(); ++i) {
            TimedDevice* d = timed_[i];
            if (d->NextEvent() <= now_) {
                d->AdvanceTo(now_);
                again = true;
            }
        }
    }
    ScheduleChanged();
}

// --- Interrupt flag and delivery -----------------------------------------------------------------

void Machine::Sti() {
    interruptFlag_ = true;
    InterruptWindow();
}

void Machine::RestoreFlags(uint16_t flags) {
    interruptFlag_ = (flags & kFlagIf) != 0;
    if (interruptFlag_) InterruptWindow();
}

FarPtr Machine::RegisterHandler(Handler handler, std::string name) {
    size_t index = handlers_.size();
    if (kFirstHandlerOffset + index > kLastHandlerOffset) return FarPtr{};
    handlers_.push_back({std::move(handler), std::move(name)});
    return FarPtr{kRomSeg, uint16_t(kFirstHandlerOffset + index)};
}

FarPtr Machine::FunctionAddress(void (*function)(), std::string name) {
    auto known = functionAddresses_.find(function);
    if (known != functionAddresses_.end()) return known->second;
    FarPtr at = RegisterHandler([function](Regs&) { function(); }, std::move(name));
    if (!at.IsNull()) functionAddresses_.emplace(function, at);
    return at;
}

void Machine::CallFar(FarPtr address, Regs& regs) {
    uint32_t lin = address.Linear();
    uint32_t first = (uint32_t(kRomSeg) << 4) + kFirstHandlerOffset;
    if (lin < first) return;
    size_t index = lin - first;
    if (index >= handlers_.size()) return;
    // Copy: the handler may register others, which can move the table.
    Handler h = handlers_[index].handler;
    size_t outerService = serviceIndex_;
    bool outerPolled = servicePolled_;
    serviceIndex_ = index;
    servicePolled_ = false;
    h(regs);
    if (!servicePolled_) {
        EndWait();
        ScheduleChanged();  // a driver's service may start or stop a device's timing
    }
    serviceIndex_ = outerService;
    servicePolled_ = outerPolled;
}

void Machine::ServiceIsPoll(uint16_t function) {
    servicePolled_ = true;
    Poll(kServiceKey | uint32_t(serviceIndex_) << 16 | function);
}

void Machine::SoftwareInterrupt(uint8_t vector, Regs& regs) {
    uint16_t saved = SaveFlags();
    interruptFlag_ = false;
    CallFar(mem_.Vector(vector), regs);
    RestoreFlags(saved);
}

void Machine::DeliverInterrupt(uint8_t vector) {
    Regs regs;
    uint16_t saved = SaveFlags();
    EndWait();
    interruptFlag_ = false;
    ++handlerDepth_;
    CallFar(mem_.Vector(vector), regs);
    --handlerDepth_;
    EndWait();  // what the handler polled is no turn of the program's loop
    // IRET: the flags come back without opening another window here; the loop in
    // InterruptWindow takes the next request.
    interruptFlag_ = (saved & kFlagIf) != 0;
}

void Machine::InterruptWindow() {
    // A device that keeps its line up can't hang the machine: at most a few in one window.
    for (int i = 0; i < 16 && interruptFlag_; ++i) {
        std::optional<uint8_t> vector = pic_->Pending();
        if (!vector) break;
        pic_->Acknowledge();
        DeliverInterrupt(*vector);
    }
    // Like an interrupt, the way out waits until the program allows interrupts: it never
    // breaks into a section that runs with them off.
    if (interruptFlag_) MaybeQuit();
}

void Machine::RequestQuit() {
    if (!quitRequested_ && !quitting_) quitWaiting_.store(true, std::memory_order_relaxed);
    quitRequested_ = true;
}

void Machine::MaybeQuit() {
    if (!quitRequested_ || quitting_ || handlerDepth_ > 0 || !quitHandler_) return;
    quitting_ = true;
    quitWaiting_.store(false, std::memory_order_relaxed);
    quitHandler_();
}

// --- Time ----------------------------------------------------------------------------------------

void Machine::SetTimeMode(TimeMode mode) {
    timeMode_ = mode;
    if (mode == TimeMode::kReal) {
        hostStart_ = std::chrono::steady_clock::now();
        hostOffset_ = now_;
    }
}

void Machine::AdvanceTo(Nanoseconds target) {
    Nanoseconds from = now_;
    for (;;) {
        Nanoseconds next = NextEventTime();
        if (next > target) break;
        if (next > now_) now_ = next;
        RunDueEvents();
        InterruptWindow();
    }
    if (target > now_) now_ = target;
    CatchUp();
    if (now_ != from) progress_.store(progress_.load(std::memory_order_relaxed) + 1,
                                      std::memory_order_relaxed);
}

void Machine::Charge(Nanoseconds cost) {
    if (timeMode_ != TimeMode::kManual) AdvanceTo(now_ + cost);
}

Nanoseconds Machine::HostNow() const {
    return hostOffset_ + std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now() - hostStart_)
                             .count();
}

void Machine::SleepUntilHostReaches(Nanoseconds t) {
    Nanoseconds hostNow = HostNow();
    if (t > hostNow) std::this_thread::sleep_for(std::chrono::nanoseconds(t - hostNow));
}

void Machine::WaitStep(Nanoseconds shortest) {
    AdvanceTo(std::clamp(NextEventTime(), now_ + shortest, now_ + kLongestWaitStep));
}

void Machine::StartWait(uint32_t key) {
    waiting_ = true;
    waitLoop_[0] = key;
    waitPolls_ = 1;
    waitLoopLength_ = 0;
}

void Machine::Poll(uint32_t key) {
    if (!waiting_) return StartWait(key);
    if (waitLoopLength_ == 0) {
        if (key == waitLoop_[0]) {
            waitLoopLength_ = waitPolls_;
            waitPosition_ = waitLoopLength_ == 1 ? 0 : 1;
            waitTurnsRepeated_ = 0;
        } else if (waitPolls_ == kLongestWaitLoop) {
            StartWait(key);  // too long a loop to follow: it polls at the cost of its I/O
        } else {
            waitLoop_[waitPolls_++] = key;
        }
        return;
    }
    if (key != waitLoop_[waitPosition_]) return StartWait(key);
    bool turnStarts = waitPosition_ == 0;
    waitPosition_ = (waitPosition_ + 1) % waitLoopLength_;
    // Two whole turns like the first, with nothing but polls: the program waits. (One could
    // be polls that merely look alike, as the three reads of a latched count.) The step may
    // meet an event, whose handlers start waits of their own.
    if (turnStarts && ++waitTurnsRepeated_ >= 2 && timeMode_ != TimeMode::kManual) WaitStep(0);
}

void Machine::Idle() {
    EndWait();  // the turn is a step of its own
    if (timeMode_ == TimeMode::kManual) {
        InterruptWindow();
        return;
    }
    WaitStep(kMicrosecond);
    InterruptWindow();
}

void Machine::Yield() {
    Poll(kYieldKey);
    Charge(kPortCost);
    InterruptWindow();
}

// --- Host ----------------------------------------------------------------------------------------

Claim Machine::AddRetraceListener(std::function<void()> listener) {
    auto place = retraceListeners_.insert(retraceListeners_.end(), std::move(listener));
    return Claim([this, place] { retraceListeners_.erase(place); });
}

void Machine::NotifyRetrace() {
    // What the host shows, hears and reads is bound to the retraces: in real mode each one
    // waits for the wall clock, and between them waiting costs the host nothing. Behind the
    // wall clock (host work) nothing waits, and time catches up as fast as in fast mode. The
    // frame is complete before the wait, and shown then; input is read after it, as late as
    // it can be before the next frame runs.
    for (auto& listener : retraceListeners_) listener();
    if (host_) host_->OnFrameScanned();
    if (timeMode_ == TimeMode::kReal) SleepUntilHostReaches(now_);
    if (host_) host_->OnRetrace();
}

}  // namespace machine
