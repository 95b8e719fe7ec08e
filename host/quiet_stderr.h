// Keeps what libraries print while they look for a display or a sound device (SDL's drivers,
// ALSA's configuration errors) off standard error, which belongs to the game: the host says
// in one line of its own what it found.
#pragma once

namespace host {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // standard error as it was, or -1 when it could not be muted
};

}  // namespace host
