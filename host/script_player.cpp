/*
 * Feeds a time-ordered list of input events to the machine as its virtual clock reaches them.
 * NextEvent tells the time of the first event not yet played, and AdvanceTo plays those that are
 * due; both work from next_, which only moves forward. Keys and pointer moves go through
 * PlayerControls, mouse buttons straight into the machine's input.
 */
#include "host/script_player.h"

namespace host {

ScriptPlayer::ScriptPlayer(machine::Machine& machine, PlayerControls& controls,
                           std::vector<ScriptEvent> events)
    : machine_(machine), controls_(controls), events_(std::move(events)), timed_(machine.AddTimedDevice(this)) {}

machine::Nanoseconds ScriptPlayer::NextEvent() const {
    return next_ < events_.size() ? events_[next_].at : machine::kNever;
}

// Events with equal times are applied in one call, in list order. Past the end NextEvent gives
// kNever.
void ScriptPlayer::AdvanceTo(machine::Nanoseconds now) {
    while (next_ < events_.size() && events_[next_].at <= now) Apply(events_[next_++]);
}

void ScriptPlayer::Apply(const ScriptEvent& event) {
    machine::HostInput& input = machine_.input();
    bool down = event.action == ScriptAction::kPress;
    switch (event.action) {
        case ScriptAction::kMove:
            controls_.PointerAt(PicturePoint{event.x, event.y});
            break;
        // Written past the input map and the waiting releases, so a release counts at its own time
        // and not at the next retrace.
        case ScriptAction::kPress:
        case ScriptAction::kRelease:
            (event.button == MouseButton::kLeft ? input.left : input.right) = down;
            break;
        case ScriptAction::kKey:
            controls_.Press(event.key, event.shifted);
            break;
        case ScriptAction::kKeyUp:
            controls_.Release(event.key);
            break;
        case ScriptAction::kOffscreen:
            controls_.PointerAt(std::nullopt);
            break;
        case ScriptAction::kQuit:
            machine_.RequestQuit();
            break;
    }
}

}  // namespace host
