// Plays an input script on the machine: each event is applied at its own virtual time, as a
// device of the machine, so that what the game sees does not depend on the retrace phase.
#pragma once
#include <cstddef>
#include <vector>

#include "host/input_script.h"
#include "host/player_controls.h"
#include "machine/machine.h"
#include "machine/port_device.h"

namespace host {

class ScriptPlayer final : public machine::TimedDevice {
public:
    // `events` in time order (as InputScript holds them); their keys go through `controls`.
    // Joins the machine's timed devices after those already there.
    ScriptPlayer(machine::Machine& machine, PlayerControls& controls,
                 std::vector<ScriptEvent> events);
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    machine::Nanoseconds NextEvent() const override;
    void AdvanceTo(machine::Nanoseconds now) override;

private:
    void Apply(const ScriptEvent& event);

    machine::Machine& machine_;
    PlayerControls& controls_;
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    machine::Claim timed_;
};

}  // namespace host
