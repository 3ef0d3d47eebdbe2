// Start-up to the first window, timed from outside the program: this X client starts the
// program on the same display and watches the server. The program's first X window marks
// its toolkit as up; its first window is shown once a top-level window has been mapped and
// the program has drawn its whole area (DAMAGE rectangles summed until they cover it). At
// that moment its peak resident memory (VmHWM) is read, and the program is killed. The
// programs run on the same platform plugin, in turns, after one unmeasured run of each.
//
// usage: plytkon_startup <runs> <program> <like-for-like reference> <empty dialog>
// The like-for-like reference is a bare Qt dialog with the first window's widgets, places and
// texts (PodobnyDialog); the empty dialog is reported beside it.

#include "Pomiar.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kTimeoutNs = 30'000'000'000;

// Milliseconds from the start of the process to each step.
struct Wynik {
    double toolkitUp;  // its first X window
    double created;    // the window that is shown later
    double mapped;
    double drawn;
    long peakKiB;
};

long PeakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

double Millis(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

int IgnoreErrors(Display*, XErrorEvent*) { return 0; } // windows of a killed program are gone

class Obserwator {
public:
    Obserwator() : display(XOpenDisplay(nullptr))
    {
        if (display == nullptr)
            throw std::runtime_error("no X display");
        int errorBase = 0;
        if (!XDamageQueryExtension(display, &damageBase, &errorBase))
            throw std::runtime_error("the X server has no DAMAGE extension");
        XSetErrorHandler(IgnoreErrors);
        root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask);
        XSync(display, False);
    }
    ~Obserwator() { XCloseDisplay(display); }

    Wynik Run(const char* program)
    {
        XSync(display, True); // nothing left over from the previous run
        const std::int64_t start = pomiar::Now();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            execl(program, program, static_cast<char*>(nullptr));
            _exit(127);
        }
        const Wynik result = Watch(pid, start);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (const auto& [window, damage] : damages)
            XDamageDestroy(display, damage);
        damages.clear();
        XSync(display, True);
        return result;
    }

private:
    Wynik Watch(pid_t pid, std::int64_t start)
    {
        std::map<Window, std::int64_t> createdAt;
        Window shown = 0;
        long needed = 0;
        long drawnArea = 0;
        Wynik result{};
        const auto since = [start] { return Millis(pomiar::Now() - start); };
        while (result.drawn == 0) {
            if (XPending(display) == 0)
                WaitForEvents(start);
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const Window window = event.xcreatewindow.window;
                damages[window] = XDamageCreate(display, window, XDamageReportRawRectangles);
                createdAt[window] = pomiar::Now();
                if (result.toolkitUp == 0)
                    result.toolkitUp = since();
            } else if (event.type == MapNotify && event.xmap.event == root && shown == 0 &&
                       createdAt.count(event.xmap.window) != 0) {
                shown = event.xmap.window;
                result.created = Millis(createdAt[shown] - start);
                result.mapped = since();
                XWindowAttributes attributes;
                XGetWindowAttributes(display, shown, &attributes);
                needed = static_cast<long>(attributes.width) * attributes.height;
            } else if (event.type == damageBase + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (shown == 0 || damage.drawable != shown)
                    continue;
                drawnArea += static_cast<long>(damage.area.width) * damage.area.height;
                if (drawnArea >= needed) {
                    result.drawn = since();
                    result.peakKiB = PeakResidentKiB(pid);
                }
            }
        }
        return result;
    }

    void WaitForEvents(std::int64_t start) const
    {
        const std::int64_t left = kTimeoutNs - (pomiar::Now() - start);
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (left <= 0 || poll(&connection, 1, static_cast<int>(left / 1'000'000) + 1) <= 0)
            throw std::runtime_error("no window was shown in time");
    }

    Display* display;
    Window root;
    int damageBase = 0;
    std::map<Window, Damage> damages;
};

std::vector<double> Column(const std::vector<Wynik>& runs, double Wynik::*field)
{
    std::vector<double> values;
    for (const Wynik& run : runs)
        values.push_back(run.*field);
    return values;
}

double MedianPeakMiB(const std::vector<Wynik>& runs)
{
    std::vector<double> peaks;
    for (const Wynik& run : runs)
        peaks.push_back(static_cast<double>(run.peakKiB) / 1024.0);
    return pomiar::Median(peaks);
}

struct Krok {
    const char* name;
    double Wynik::*from;
    double Wynik::*to;
};

constexpr std::array<Krok, 4> kSteps{{
    {"process start to toolkit up (first X window)", nullptr, &Wynik::toolkitUp},
    {"toolkit up to the shown window created", &Wynik::toolkitUp, &Wynik::created},
    {"window created to mapped", &Wynik::created, &Wynik::mapped},
    {"mapped to fully drawn", &Wynik::mapped, &Wynik::drawn},
}};

double MedianStep(const std::vector<Wynik>& runs, const Krok& step)
{
    std::vector<double> values;
    for (const Wynik& run : runs)
        values.push_back(run.*step.to - (step.from != nullptr ? run.*step.from : 0.0));
    return pomiar::Median(values);
}

// The slowest of our steps, and the one that lies furthest above the reference's.
std::string SlowestStep(const std::vector<Wynik>& ours, const std::vector<Wynik>& reference)
{
    const Krok* slowest = &kSteps[0];
    const Krok* furthest = &kSteps[0];
    const auto excess = [&](const Krok& step) { return MedianStep(ours, step) - MedianStep(reference, step); };
    for (const Krok& step : kSteps) {
        std::printf("  step %-48s ours %7.1f ms, reference %7.1f ms\n", step.name, MedianStep(ours, step),
                    MedianStep(reference, step));
        slowest = MedianStep(ours, step) > MedianStep(ours, *slowest) ? &step : slowest;
        furthest = excess(step) > excess(*furthest) ? &step : furthest;
    }
    const auto describe = [&](const Krok& step) {
        return std::string(step.name) + pomiar::Format(" %.1f ms", MedianStep(ours, step)) +
               pomiar::Format(" (reference %.1f ms)", MedianStep(reference, step));
    };
    return "slowest: " + describe(*slowest) + "; furthest above the reference: " + describe(*furthest);
}

// The program's rows against one reference: time to the first window drawn and memory then.
void PrintRows(const std::vector<Wynik>& ours, const std::vector<Wynik>& reference, const std::string& named,
               const std::string& goal, double bound)
{
    const int runs = static_cast<int>(ours.size());
    const double time = pomiar::Median(Column(ours, &Wynik::drawn));
    const double referenceTime = pomiar::Median(Column(reference, &Wynik::drawn));
    const double peak = MedianPeakMiB(ours);
    const double referencePeak = MedianPeakMiB(reference);
    std::printf("start-up, median of %d runs each: program %.1f ms (p90 %.1f), %s %.1f ms (p90 %.1f)\n", runs, time,
                pomiar::Quantile(Column(ours, &Wynik::drawn), 0.9), named.c_str(), referenceTime,
                pomiar::Quantile(Column(reference, &Wynik::drawn), 0.9));
    const bool judged = bound > 0;
    pomiar::PrintRow({.figure = "Start-up to first window drawn, median of " + std::to_string(runs),
                      .ours = pomiar::Format("%.1f ms", time),
                      .reference = pomiar::Format("%.1f ms ", referenceTime) + named,
                      .ratio = pomiar::Format("%.2fx", time / referenceTime),
                      .goal = goal,
                      .verdict = judged ? pomiar::Verdict(time <= bound * referenceTime) : "-",
                      .slowest = SlowestStep(ours, reference)});
    pomiar::PrintRow({.figure = "Peak resident memory at first window, median",
                      .ours = pomiar::Format("%.1f MiB", peak),
                      .reference = pomiar::Format("%.1f MiB ", referencePeak) + named,
                      .ratio = pomiar::Format("%.2fx", peak / referencePeak),
                      .goal = goal,
                      .verdict = judged ? pomiar::Verdict(peak <= bound * referencePeak) : "-"});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: plytkon_startup <runs> <program> <like-for-like reference> <empty dialog>\n");
        return 1;
    }
    const int runs = std::atoi(argv[1]);
    Obserwator observer;
    for (int program = 2; program <= 4; ++program)
        observer.Run(argv[program]);
    std::vector<Wynik> ours;
    std::vector<Wynik> alike;
    std::vector<Wynik> empty;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(observer.Run(argv[2]));
        alike.push_back(observer.Run(argv[3]));
        empty.push_back(observer.Run(argv[4]));
    }
    PrintRows(ours, alike, "bare QDialog with the first window's widgets and texts", "<= 1.05x", 1.05);
    PrintRows(ours, empty, "empty QDialog", "(reported)", 0);
    return 0;
}
