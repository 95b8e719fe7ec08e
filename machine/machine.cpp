#include "machine/machine.h"

#include <algorithm>
#include <thread>

#include "machine/bios.h"
#include "machine/dos.h"
#include "machine/keyboard.h"
#include "machine/pic.h"
#include "machine/pit.h"

namespace machine {

namespace {

Machine* gCurrent = nullptr;

constexpr Nanoseconds kPortCost = kMicrosecond;  // one ISA bus cycle, roughly
constexpr Nanoseconds kIdleMaxStep = kMillisecond;
// In real mode virtual time may run this far ahead of the host before the machine sleeps.
constexpr Nanoseconds kRealModeLead = 4 * kMillisecond;
// Real mode looks at the host clock once per this much virtual time of I/O, so that a
// polling loop spends its host time mostly asleep.
constexpr Nanoseconds kHostClockInterval = 50 * kMicrosecond;
// Handler addresses in the ROM segment start here; the font and tables live above.
constexpr uint16_t kFirstHandlerOffset = 0x0100;
constexpr uint16_t kLastHandlerOffset = 0x7FFF;

// Vertical retrace at the 320 x 200 mode's 70 Hz, for the VGA and for the host's frames.
class FrameTimer final : public TimedDevice {
public:
    explicit FrameTimer(Machine& machine) : machine_(machine) {}
    Nanoseconds NextEvent() const override { return next_; }
    void AdvanceTo(Nanoseconds now) override {
        while (next_ <= now) {
            next_ += Machine::kRetracePeriod;
            machine_.NotifyRetrace();
        }
    }

private:
    Machine& machine_;
    Nanoseconds next_ = Machine::kRetracePeriod;
};

}  // namespace

Machine::Machine(const MachineSettings& settings)
    : timeMode_(settings.timeMode),
      hostStart_(std::chrono::steady_clock::now()),
      sound_(settings.sound) {
    gCurrent = this;
    pic_ = std::make_unique<Pic>();
    pit_ = std::make_unique<Pit>(*this);
    ClaimPorts(0x20, 0x21, pic_.get());
    ClaimPorts(0xA0, 0xA1, pic_.get());
    ClaimPorts(0x40, 0x43, pit_.get());
    ClaimPorts(0x61, 0x61, pit_.get());
    AddTimedDevice(pit_.get());
    frameTimer_ = std::make_unique<FrameTimer>(*this);
    AddTimedDevice(frameTimer_.get());
    bios_ = std::make_unique<Bios>(*this);
    dos_ = std::make_unique<Dos>(*this, settings.freeConventionalKb, settings.gameDir);
    keyboard_ = std::make_unique<Keyboard>(*this);
}

Machine::~Machine() {
    if (gCurrent == this) gCurrent = nullptr;
}

Machine& Machine::Current() { return *gCurrent; }
bool Machine::HasCurrent() { return gCurrent != nullptr; }

// --- I/O bus ---------------------------------------------------------------------------------

void Machine::ClaimPorts(uint16_t first, uint16_t last, PortDevice* device) {
    for (uint32_t p = first; p <= last; ++p) ports_[p] = device;
}

void Machine::ReleasePorts(uint16_t first, uint16_t last, PortDevice* device) {
    for (uint32_t p = first; p <= last; ++p)
        if (ports_[p] == device) ports_[p] = nullptr;
}

uint8_t Machine::In(uint16_t port) {
    Charge(kPortCost);
    PortDevice* device = ports_[port];
    uint8_t value = device ? device->Read(port) : 0xFF;
    InterruptWindow();
    return value;
}

void Machine::Out(uint16_t port, uint8_t value) {
    Charge(kPortCost);
    if (PortDevice* device = ports_[port]) device->Write(port, value);
    ScheduleChanged();
    // An unmask or an end-of-interrupt may let a waiting request in right after the write.
    InterruptWindow();
}

void Machine::OutW(uint16_t port, uint16_t value) {
    Out(port, uint8_t(value));
    Out(uint16_t(port + 1), uint8_t(value >> 8));
}

// --- Timed devices -----------------------------------------------------------------------------

void Machine::AddTimedDevice(TimedDevice* device) {
    timed_.push_back(device);
    ScheduleChanged();
}

void Machine::RemoveTimedDevice(TimedDevice* device) {
    timed_.erase(std::remove(timed_.begin(), timed_.end(), device), timed_.end());
    ScheduleChanged();
}

// Asked at every port access; the scan of the devices runs only after a change.
Nanoseconds Machine::NextEventTime() {
    if (!nextEventKnown_) {
        nextEvent_ = kNever;
        for (const TimedDevice* d : timed_) nextEvent_ = std::min(nextEvent_, d->NextEvent());
        nextEventKnown_ = true;
    }
    return nextEvent_;
}

void Machine::RunDueEvents() {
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
    h(regs);
    ScheduleChanged();  // a driver's service may start or stop a device's timing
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
    interruptFlag_ = false;
    ++handlerDepth_;
    CallFar(mem_.Vector(vector), regs);
    --handlerDepth_;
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

void Machine::MaybeQuit() {
    if (!quitRequested_ || quitting_ || handlerDepth_ > 0 || !quitHandler_) return;
    quitting_ = true;
    quitHandler_();
}

// --- Time ----------------------------------------------------------------------------------------

void Machine::SetTimeMode(TimeMode mode) {
    timeMode_ = mode;
    if (mode == TimeMode::kReal) {
        hostStart_ = std::chrono::steady_clock::now();
        hostOffset_ = now_;
        lastHostCheck_ = now_;
    }
}

void Machine::AdvanceTo(Nanoseconds target) {
    for (;;) {
        Nanoseconds next = NextEventTime();
        if (next > target) break;
        if (next > now_) now_ = next;
        RunDueEvents();
        InterruptWindow();
    }
    if (target > now_) now_ = target;
}

void Machine::Charge(Nanoseconds cost) {
    switch (timeMode_) {
        case TimeMode::kManual:
            return;
        case TimeMode::kFast:
            AdvanceTo(now_ + cost);
            return;
        case TimeMode::kReal:
            AdvanceTo(now_ + cost);
            // Reading the host clock costs more than a port access: look at it only now
            // and then while the program is busy with I/O.
            if (now_ - lastHostCheck_ >= kHostClockInterval) PaceToHost();
            return;
    }
}

void Machine::PaceToHost() {
    lastHostCheck_ = now_;  // before catching up: devices' handlers come back to Charge
    auto hostElapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now() - hostStart_)
                           .count();
    Nanoseconds hostNow = hostOffset_ + hostElapsed;
    if (now_ < hostNow) {
        // The program fell behind the wall clock (host work): time catches up at once.
        AdvanceTo(hostNow);
    } else if (now_ > hostNow + kRealModeLead) {
        // The program is only waiting: let the host rest until the wall clock catches up.
        std::this_thread::sleep_for(std::chrono::nanoseconds(now_ - hostNow));
    }
}

void Machine::Idle() {
    if (timeMode_ == TimeMode::kManual) {
        InterruptWindow();
        return;
    }
    Nanoseconds step = std::clamp(NextEventTime() - now_, kMicrosecond, kIdleMaxStep);
    AdvanceTo(now_ + step);
    if (timeMode_ == TimeMode::kReal) PaceToHost();  // a wait always meets the wall clock
    InterruptWindow();
}

// --- Host ----------------------------------------------------------------------------------------

void Machine::AddRetraceListener(std::function<void()> listener) {
    retraceListeners_.push_back(std::move(listener));
}

void Machine::NotifyRetrace() {
    for (auto& listener : retraceListeners_) listener();
    if (host_) host_->OnRetrace();
}

}  // namespace machine
