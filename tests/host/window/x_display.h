// A virtual X display of the test's own (Xvfb), the windows on it, their pictures, and input
// sent to them through xdotool, as a player's would come.
#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

namespace window_test {

class XDisplay {
public:
    XDisplay();  // starts Xvfb; Ready() tells whether it came up
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool Ready() const { return ready_; }
    const std::string& name() const { return name_; }  // ":N"

    // The top-level windows whose name is `title`, waiting up to `seconds` for one.
    unsigned long WaitForWindow(const std::string& title, double seconds) const;
    // Every viewable top-level window named `title` (any name when empty), bottom first.
    std::vector<unsigned long> Windows(const std::string& title) const;
    // The window's pixels as 0xRRGGBB, row by row.
    std::vector<uint32_t> Capture(unsigned long window, int* width, int* height) const;
    // Ends the X server, as a display that goes away while programs use it.
    void Stop();
    // Runs xdotool with the arguments on this display; gives its exit status.
    int XDoTool(const std::string& arguments) const;

private:
    pid_t server_ = -1;
    std::string name_;
    bool ready_ = false;
};

}  // namespace window_test
