/*
 * Runs a private X server as a child process and lets tests look at what programs draw on it. The
 * constructor forks Xvfb and polls until a connection opens, which sets ready_; Stop ends the
 * child, and the destructor calls it too. Windows and Capture open a connection of their own from
 * name_ and close it before returning, while XDoTool reaches the same display through the shell.
 */
#include "tests/host/window/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace window_test {

namespace {

// Sleeps and returns true, so that a loop condition can pause before its body runs.
bool Sleepy(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return true;
}

// A window that went away while it was looked at is an answer, not the end of the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XDisplay::XDisplay() {
    // Xlib's default handler ends the process on an error such as a window that is gone. The
    // handler is process-wide, not tied to this display.
    XSetErrorHandler(IgnoreXError);
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        return;
    // A display number that no other test run is likely to hold.
    int number = 100 + getpid() % 800;
    // The number lies in 100..899: process 12345 gives 100 + 345, so ":445".
    name_ = ":" + std::to_string(number);
    server_ = fork();
    if (server_ == 0) {
        execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 100 && Sleepy(0.05); ++i) {
        if (Display* d = XOpenDisplay(name_.c_str())) {
            XCloseDisplay(d);
            ready_ = true;
            return;
        }
        if (waitpid(server_, nullptr, WNOHANG) == server_) break;
    }
}

XDisplay::~XDisplay() { Stop(); }

void XDisplay::Stop() {
    // server_ is -1 once stopped, so the destructor does nothing after an explicit Stop; kill with
    // -1 would signal every process it may.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    server_ = -1;
}

std::vector<unsigned long> XDisplay::Windows(const std::string& title) const {
    std::vector<unsigned long> found;
    Display* d = XOpenDisplay(name_.c_str());
    if (!d) return found;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            // An empty title skips XFetchName, so windows without a name match as well.
            bool named = title.empty() || (XFetchName(d, children[i], &name) && name && title == name);
            if (named && XGetWindowAttributes(d, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found.push_back(children[i]);
            if (name) XFree(name);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return found;
}

unsigned long XDisplay::WaitForWindow(const std::string& title, double seconds) const {
    // Adds up the sleeps alone, so the real wait is longer by the time the lookups take.
    for (double waited = 0; waited < seconds; waited += 0.05) {
        std::vector<unsigned long> windows = Windows(title);
        if (!windows.empty()) return windows.front();
        Sleepy(0.05);
    }
    return 0;
}

std::vector<uint32_t> XDisplay::Capture(unsigned long window, int* width, int* height) const {
    std::vector<uint32_t> pixels;
    Display* d = XOpenDisplay(name_.c_str());
    if (!d) return pixels;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(d, window, &attributes)) {
        *width = attributes.width;
        *height = attributes.height;
        // Without an image the sizes are set but the result stays empty.
        if (XImage* image = XGetImage(d, window, 0, 0, unsigned(*width), unsigned(*height),
                                      AllPlanes, ZPixmap)) {
            pixels.resize(size_t(*width) * *height);
            for (int y = 0; y < *height; ++y)
                for (int x = 0; x < *width; ++x)
                    pixels[size_t(y) * *width + x] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
            XDestroyImage(image);
        }
    }
    XCloseDisplay(d);
    return pixels;
}

int XDisplay::XDoTool(const std::string& arguments) const {
    std::string command = "DISPLAY=" + name_ + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

}  // namespace window_test
