/* The pointer's latency in a window, from outside: moves the X pointer with XTest between two
 * points of a window and polls a few of the window's pixels until the moved cursor shows.
 *
 * Usage: latency_probe TITLE AX AY BX BY [MOVES]
 *        latency_probe --first TITLE
 *   --first  instead: the time from the probe's start (just before the program's) until the
 *            window shows its first pixel that is not black; prints "first 52.3".
 *   TITLE    the start of the window's name ("game1", "DOSBox")
 *   AX AY    the first point, BX BY the second, in the window's pixels
 *   MOVES    how many moves to time (default 60), each at a random phase of the display
 *
 * First it learns which pixels the move changes: the window is taken whole at rest with the
 * pointer at each point, twice, and a pixel that the move changes and that is still at rest
 * is chosen (so that a film playing elsewhere does not count). Then each move is timed from
 * the fake motion event to the first poll that sees those pixels change. Prints one reading
 * a line ("ms 12.345"), then "median", "p95", "min", "max" and the count of readings between
 * one and two retrace periods of the 70 Hz VGA. Exit status 1 when the window or the cursor
 * is not found. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kBlock = 4, kTimeoutMs = 300, kMaxMoves = 1000 };
static const double kRetraceMs = 14.268392;

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void SleepMs(double ms) {
    struct timespec t = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
    nanosleep(&t, NULL);
}

static Window FindWindow(Display* display, Window under, const char* title) {
    char* name = NULL;
    if (XFetchName(display, under, &name) && name) {
        int match = strncmp(name, title, strlen(title)) == 0;
        XFree(name);
        if (match) return under;
    }
    Window root, parent, *children = NULL;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindWindow(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

static int CompareDoubles(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static void MoveTo(Display* display, Window window, int x, int y) {
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XFlush(display);
}

static XImage* Take(Display* display, Window window, int x, int y, int w, int h) {
    return XGetImage(display, window, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
}

static int SameBlock(XImage* a, XImage* b) {
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            if (XGetPixel(a, x, y) != XGetPixel(b, x, y)) return 0;
    return 1;
}

// A window that goes while it is looked at is no reason to stop.
static int IgnoreErrors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static int AnyLit(XImage* image) {
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (XGetPixel(image, x, y) & 0xFFFFFF) return 1;
    return 0;
}

static int FirstPicture(const char* title) {
    double start = NowMs();
    Display* display = NULL;
    while (!display && NowMs() - start < 10000) {
        display = XOpenDisplay(NULL);
        if (!display) SleepMs(1);
    }
    while (display && NowMs() - start < 10000) {
        Window window = FindWindow(display, DefaultRootWindow(display), title);
        XWindowAttributes attributes;
        if (window && XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable) {
            // Every eighth row: a picture is larger than that, and a lighter poll leaves the
            // X server to the program.
            int lit = 0;
            for (int y = 0; y < attributes.height && !lit; y += 8) {
                XImage* image = Take(display, window, 0, y, attributes.width, 1);
                lit = image && AnyLit(image);
                if (image) XDestroyImage(image);
            }
            if (lit) {
                printf("first %.1f\n", NowMs() - start);
                return 0;
            }
        }
        SleepMs(1);
    }
    fprintf(stderr, "latency_probe: no picture in a window named %s...\n", title);
    return 1;
}

int main(int argc, char** argv) {
    XSetErrorHandler(IgnoreErrors);
    if (argc == 3 && strcmp(argv[1], "--first") == 0) return FirstPicture(argv[2]);
    if (argc < 6) {
        fprintf(stderr, "usage: latency_probe TITLE AX AY BX BY [MOVES]\n");
        return 2;
    }
    const char* title = argv[1];
    int ax = atoi(argv[2]), ay = atoi(argv[3]), bx = atoi(argv[4]), by = atoi(argv[5]);
    int moves = argc > 6 ? atoi(argv[6]) : 60;
    if (moves < 1 || moves > kMaxMoves) moves = 60;
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "latency_probe: cannot open the display\n");
        return 1;
    }
    Window window = 0;
    for (int tries = 0; tries < 100 && !window; ++tries) {
        window = FindWindow(display, DefaultRootWindow(display), title);
        if (!window) SleepMs(100);
    }
    if (!window) {
        fprintf(stderr, "latency_probe: no window named %s...\n", title);
        return 1;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const int width = attributes.width, height = attributes.height;

    // At rest at each point, twice: the pixels the move changes that change on no other count.
    XImage *atA[2], *atB[2];
    for (int round = 0; round < 2; ++round) {
        MoveTo(display, window, ax, ay);
        SleepMs(400);
        atA[round] = Take(display, window, 0, 0, width, height);
        MoveTo(display, window, bx, by);
        SleepMs(400);
        atB[round] = Take(display, window, 0, 0, width, height);
    }
    int chosenX = -1, chosenY = -1;
    for (int y = 0; y + kBlock <= height && chosenX < 0; ++y) {
        for (int x = 0; x + kBlock <= width && chosenX < 0; ++x) {
            int moved = 0, still = 1;
            for (int dy = 0; dy < kBlock && still; ++dy)
                for (int dx = 0; dx < kBlock && still; ++dx) {
                    unsigned long a0 = XGetPixel(atA[0], x + dx, y + dy);
                    unsigned long b0 = XGetPixel(atB[0], x + dx, y + dy);
                    still = a0 == XGetPixel(atA[1], x + dx, y + dy) &&
                            b0 == XGetPixel(atB[1], x + dx, y + dy);
                    moved |= a0 != b0;
                }
            if (moved && still) {
                chosenX = x;
                chosenY = y;
            }
        }
    }
    if (chosenX < 0) {
        fprintf(stderr, "latency_probe: moving the pointer changes no pixel of %s\n", title);
        return 1;
    }
    fprintf(stderr, "latency_probe: window %dx%d, watching %dx%d at %d,%d\n", width, height,
            kBlock, kBlock, chosenX, chosenY);

    double readings[kMaxMoves];
    int count = 0, missed = 0;
    unsigned seed = (unsigned)time(NULL);
    int pointerAtB = 1;  // where the calibration left the pointer
    for (int i = 0; i < moves; ++i) {
        SleepMs(40 + 60.0 * rand_r(&seed) / RAND_MAX);  // a random phase of the retraces
        XImage* before = Take(display, window, chosenX, chosenY, kBlock, kBlock);
        pointerAtB = !pointerAtB;
        double start = NowMs();
        MoveTo(display, window, pointerAtB ? bx : ax, pointerAtB ? by : ay);
        double seen = -1;
        while (NowMs() - start < kTimeoutMs) {
            XImage* now = Take(display, window, chosenX, chosenY, kBlock, kBlock);
            int same = SameBlock(before, now);
            XDestroyImage(now);
            if (!same) {
                seen = NowMs() - start;
                break;
            }
        }
        XDestroyImage(before);
        if (seen < 0) {
            ++missed;
            continue;
        }
        readings[count++] = seen;
        printf("ms %.3f\n", seen);
    }
    if (count == 0) {
        fprintf(stderr, "latency_probe: the cursor never showed\n");
        return 1;
    }
    qsort(readings, (size_t)count, sizeof readings[0], CompareDoubles);
    int between = 0;
    for (int i = 0; i < count; ++i)
        between += readings[i] >= kRetraceMs && readings[i] < 2 * kRetraceMs;
    int p95 = (int)(0.95 * (count - 1) + 0.5);
    printf("median %.2f\np95 %.2f\nmin %.2f\nmax %.2f\nbetween-1-and-2-retraces %d/%d\n"
           "missed %d\n",
           readings[count / 2], readings[p95], readings[0], readings[count - 1], between,
           count, missed);
    return 0;
}
