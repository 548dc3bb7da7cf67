// Watches an X display from outside a program, so that the program needs no changes.
//
//   first_frame_probe first-frame [--hold MS] -- PROGRAM ARGS...
//       Starts the program and polls, every 0.5 ms, the top-level windows that carry the
//       program's _NET_WM_PID (for a Windows program, PROGRAM is wine, whose process the
//       program becomes). "Mapped" is the first time one is viewable; "painted" is the first
//       time its pixels, read back with XGetImage, are no longer all one value (before Qt flushes
//       its backing store the window shows the black root beneath it). After --hold more
//       milliseconds (default 300) the program gets SIGTERM; its peak resident set comes from
//       wait4(), as does the processor time of its whole run, user plus system (a program at
//       rest while held adds next to nothing). Prints: mapped_ms=... painted_ms=... maxrss_kib=...
//       cpu_ms=...
//   first_frame_probe find PID
//       Prints the id of the viewable top-level window of that process (waits up to 10 s).
//   first_frame_probe hash WINDOW
//       Prints a hash of the window's pixels.
//   first_frame_probe click WINDOW X Y
//       Moves the pointer to X,Y in the window and clicks the left button through XTest; then
//       prints the wall clock, in microseconds since the epoch (as bash's EPOCHREALTIME without
//       its point), at which the server had the button release. Timing from that moment leaves
//       out this tool's own start-up.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;  // windows come and go while we look
}

long WindowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (count == 1 && format == 32) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// The process's viewable top-level window below PARENT, or 0: among PARENT's children or,
// where a window manager has framed them (as Wine's windows are, which run with one), the
// children of those.
Window FindViewableWindow(Display* display, long pid, Window parent, int depth = 1) {
    Window root = 0;
    Window above = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &above, &children, &count)) {
        return 0;
    }
    for (unsigned int i = count; i-- > 0 && found == 0;) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (attributes.width > 50 && WindowPid(display, children[i]) == pid) {
            found = children[i];
        } else if (depth > 0) {
            found = FindViewableWindow(display, pid, children[i], depth - 1);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

Window FindViewableWindow(Display* display, long pid) {
    return FindViewableWindow(display, pid, DefaultRootWindow(display));
}

// Whether the window's pixels differ anywhere, and a hash of them.
bool ReadPixels(Display* display, Window window, std::uint64_t* hash) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    std::uint64_t h = 1469598103934665603ULL;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            varied = varied || pixel != first;
            h = (h ^ pixel) * 1099511628211ULL;
        }
    }
    XDestroyImage(image);
    if (hash != nullptr) {
        *hash = h;
    }
    return varied;
}

void SleepMs(double ms) {
    timespec pause{static_cast<time_t>(ms / 1000),
                   static_cast<long>((ms - static_cast<long>(ms / 1000) * 1000) * 1e6)};
    nanosleep(&pause, nullptr);
}

int FirstFrame(Display* display, int argc, char** argv) {
    double hold = 300;
    int first = 0;
    while (first < argc && std::strcmp(argv[first], "--") != 0) {
        if (std::strcmp(argv[first], "--hold") == 0 && first + 1 < argc) {
            hold = std::atof(argv[++first]);
        }
        ++first;
    }
    ++first;
    if (first >= argc) {
        std::fputs("first-frame: no program given\n", stderr);
        return 2;
    }
    XSync(display, False);
    const double start = NowMs();
    const std::string startNs = std::to_string(NowNs());
    const pid_t child = fork();
    if (child == 0) {
        setenv("MERIVO_PROBE_T0", startNs.c_str(), 1);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    double mapped = -1;
    double painted = -1;
    Window window = 0;
    int status = 0;
    bool ended = false;
    while (NowMs() - start < 20000) {
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        if (window == 0 && (window = FindViewableWindow(display, child)) != 0) {
            mapped = NowMs() - start;
        }
        if (window != 0 && ReadPixels(display, window, nullptr)) {
            painted = NowMs() - start;
            break;
        }
        SleepMs(0.5);
    }
    if (!ended) {
        SleepMs(hold);
        kill(child, SIGTERM);
    }
    rusage usage{};
    if (!ended) {
        wait4(child, &status, 0, &usage);
    } else {
        getrusage(RUSAGE_CHILDREN, &usage);
    }
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    std::printf("mapped_ms=%.1f painted_ms=%.1f maxrss_kib=%ld cpu_ms=%.1f\n", mapped, painted,
                usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime));
    return painted >= 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: first_frame_probe first-frame|find|hash|click ...\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("first_frame_probe: cannot open the display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    const std::string command = argv[1];
    int result = 2;
    if (command == "first-frame") {
        result = FirstFrame(display, argc - 2, argv + 2);
    } else if (command == "find" && argc > 2) {
        const long pid = std::atol(argv[2]);
        const double start = NowMs();
        Window window = 0;
        while ((window = FindViewableWindow(display, pid)) == 0 && NowMs() - start < 10000) {
            SleepMs(2);
        }
        // Wait for the first frame too, so that clicks land on drawn controls.
        while (window != 0 && !ReadPixels(display, window, nullptr) && NowMs() - start < 10000) {
            SleepMs(2);
        }
        if (window != 0) {
            std::printf("%lu\n", window);
        }
        result = window != 0 ? 0 : 1;
    } else if (command == "click" && argc > 4) {
        const Window window = std::strtoul(argv[2], nullptr, 0);
        Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), std::atoi(argv[3]),
                              std::atoi(argv[4]), &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
        SleepMs(20);  // let the program see the pointer arrive, as a hand would
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        SleepMs(10);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        timeval now{};
        gettimeofday(&now, nullptr);
        std::printf("%lld\n", now.tv_sec * 1000000LL + now.tv_usec);
        result = 0;
    } else if (command == "hash" && argc > 2) {
        std::uint64_t hash = 0;
        ReadPixels(display, std::strtoul(argv[2], nullptr, 0), &hash);
        std::printf("%016llx\n", static_cast<unsigned long long>(hash));
        result = 0;
    }
    XCloseDisplay(display);
    return result;
}
