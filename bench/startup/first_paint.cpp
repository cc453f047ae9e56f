// Launches a program on the X display in $DISPLAY and prints the milliseconds from the launch
// to the first moment one of its windows shows a painted picture (more than one colour: a
// window that is only mapped, black or in its background colour, does not count). Then it ends
// the program. Built and run by bench/startup-figures; no window manager is needed.
//
//   first_paint [--keep] [--shown] PROGRAM ARGS...
//
// --keep leaves the program running and prints its process id on a second line.
// --shown also prints, after the painted time on the same line, when a window first showed
// anything but black: a program whose first frame is one colour (the game fades in from its
// cream) shows itself there, a frame before it counts as painted.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;  // a window may go away between the query and the read
}

// Whether the window shows at least two colours, read on a grid of points; `shown` is raised
// as soon as a point is not black.
bool ShowsPicture(Display* display, Window window, bool& shown) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    if (attributes.map_state != IsViewable || attributes.width < 4 || attributes.height < 4) {
        return false;
    }
    const unsigned long black = BlackPixel(display, DefaultScreen(display));
    if (!shown) {
        // A small patch at the centre first: reading a large window whole takes milliseconds,
        // which would count against large windows.
        const int side = std::min({16, attributes.width, attributes.height});
        XImage* patch = XGetImage(display, window, (attributes.width - side) / 2,
                                  (attributes.height - side) / 2, static_cast<unsigned>(side),
                                  static_cast<unsigned>(side), AllPlanes, ZPixmap);
        if (patch == nullptr) return false;
        for (int y = 0; y < side && !shown; ++y) {
            for (int x = 0; x < side && !shown; ++x) shown = XGetPixel(patch, x, y) != black;
        }
        XDestroyImage(patch);
        if (!shown) return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool painted = false;
    for (int y = 0; y < attributes.height && !painted; y += 3) {
        for (int x = 0; x < attributes.width; x += 3) {
            const unsigned long pixel = XGetPixel(image, x, y);
            shown = shown || pixel != black;
            if (pixel != first) {
                painted = true;
                break;
            }
        }
    }
    XDestroyImage(image);
    return painted;
}

bool AnyWindowPainted(Display* display, Window parent, const std::vector<Window>& before, int depth,
                      bool& shown) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return false;
    bool painted = false;
    for (unsigned i = 0; i < count && !painted; ++i) {
        bool old = false;
        for (Window w : before) old = old || w == children[i];
        if (old) continue;
        painted = ShowsPicture(display, children[i], shown) ||
                  (depth > 0 && AnyWindowPainted(display, children[i], {}, depth - 1, shown));
    }
    if (children != nullptr) XFree(children);
    return painted;
}

std::vector<Window> TopWindows(Display* display) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count)) {
        windows.assign(children, children + count);
        XFree(children);
    }
    return windows;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool keep = false, reportShown = false;
    for (; first < argc && argv[first][0] == '-' && argv[first][1] == '-'; ++first) {
        if (std::strcmp(argv[first], "--keep") == 0) {
            keep = true;
        } else if (std::strcmp(argv[first], "--shown") == 0) {
            reportShown = true;
        } else {
            break;
        }
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: first_paint [--keep] [--shown] PROGRAM ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_paint: no X display (is $DISPLAY set?)\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const std::vector<Window> before = TopWindows(display);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("first_paint: exec");
        _exit(127);
    }
    double ms = -1.0, shownMs = -1.0;
    while (true) {
        bool shown = false;
        const bool painted =
            AnyWindowPainted(display, DefaultRootWindow(display), before, 1, shown);
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (shown && shownMs < 0.0) shownMs = now;
        if (painted) {
            ms = now;
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) break;
        if (Clock::now() - start > std::chrono::seconds(20)) break;
        usleep(250);
    }
    XCloseDisplay(display);
    if (ms < 0.0) {
        std::fprintf(stderr, "first_paint: %s painted nothing\n", argv[first]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    if (reportShown)
        std::printf("%.1f %.1f\n", ms, shownMs);
    else
        std::printf("%.1f\n", ms);
    if (keep) {
        std::printf("%d\n", static_cast<int>(child));
        return 0;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return 0;
}
