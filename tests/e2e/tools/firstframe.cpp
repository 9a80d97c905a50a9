// SPDX-License-Identifier: GPL-3.0-or-later
// first-frame: starts a program and reports how long it took until its window
// first showed a drawn frame, then ends it and reports its peak memory.
//
//     first-frame [--name TEXT] [--timeout S] [--callgrind-dump]
//                 [--keep | --close] -- COMMAND [ARGS...]
//
// The window counts when it carries the child's _NET_WM_PID and, with --name,
// that _NET_WM_NAME. After the frame the child gets SIGTERM; with --close the window
// manager is asked to close the window instead (SIGKILL after ten seconds either
// way); with --keep it is left running and first-frame ends when it does,
// passing an interrupt on to it. --callgrind-dump runs `callgrind_control -d PID`
// at the frame, for a child started under valgrind --tool=callgrind.
//
// Output, one key=value per line on stdout:
//     pid=<child pid>                      as soon as the child runs
//     first_frame_us=<exec to first frame> window=0x<client window>
//     cpu_us=<processor time of the child's threads up to the frame>
//     max_rss_kib=<peak resident set>      exit_code=<n> or term_signal=<n>
// Exit status: 0 after a frame; 1 when none came (timeout, or the child ended
// first); 2 for a usage error. With --keep, the child's own status instead.

#include "childprocess.h"
#include "framewatcher.h"
#include "monotonicclock.h"
#include "signalpipe.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options
{
    WindowCriteria criteria;
    double timeoutSeconds = 30;
    bool callgrindDump = false;
    bool keep = false;
    bool close = false;
    std::vector<std::string> command;
};

[[noreturn]] void usage(const char *message)
{
    std::fprintf(stderr,
                 "first-frame: %s\n"
                 "usage: first-frame [--name TEXT] [--timeout SECONDS]\n"
                 "                   [--callgrind-dump] [--keep | --close] -- COMMAND [ARGS...]\n",
                 message);
    std::exit(2);
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--") {
            ++i;
            break;
        } else if (arg == "--name" && hasValue) {
            options.criteria.name = argv[++i];
        } else if (arg == "--timeout" && hasValue) {
            options.timeoutSeconds = std::atof(argv[++i]);
            if (options.timeoutSeconds <= 0)
                usage("--timeout needs a positive number of seconds");
        } else if (arg == "--callgrind-dump") {
            options.callgrindDump = true;
        } else if (arg == "--keep") {
            options.keep = true;
        } else if (arg == "--close") {
            options.close = true;
        } else if (!arg.empty() && arg[0] == '-') {
            usage(("unknown option " + arg).c_str());
        } else {
            break;
        }
    }
    for (; i < argc; ++i)
        options.command.emplace_back(argv[i]);
    if (options.command.empty())
        usage("no command given");
    if (options.keep && options.close)
        usage("--keep and --close exclude each other");
    return options;
}

enum class Wait { Frame, ChildEnded, Timeout, Interrupted };

bool isInterrupt(int signal)
{
    return signal == SIGINT || signal == SIGTERM || signal == SIGHUP;
}

// Waits for the X connection or a signal until the deadline (monotonic ns, 0: none).
// True when a signal came.
bool waitForActivity(int xFd, SignalPipe &signals, std::int64_t deadline)
{
    pollfd fds[2] = {{signals.fd(), POLLIN, 0}, {xFd, POLLIN, 0}};
    int timeoutMs = -1;
    if (deadline != 0) {
        const std::int64_t left = deadline - monotonicNanoseconds();
        timeoutMs = left <= 0 ? 0 : int(left / 1000000 + 1);
    }
    const int nfds = xFd >= 0 ? 2 : 1;
    poll(fds, nfds, timeoutMs);
    return (fds[0].revents & POLLIN) != 0;
}

Wait waitForFrame(FrameWatcher &watcher, ChildProcess &child, SignalPipe &signals,
                  const WindowCriteria &criteria, std::int64_t deadline, xcb_window_t &window)
{
    for (;;) {
        if (auto drawn = watcher.handlePending(criteria)) {
            window = *drawn;
            return Wait::Frame;
        }
        if (child.tryReap())
            return Wait::ChildEnded;
        if (monotonicNanoseconds() >= deadline)
            return Wait::Timeout;
        if (waitForActivity(watcher.fd(), signals, deadline)) {
            for (int signal : signals.drain()) {
                if (isInterrupt(signal))
                    return Wait::Interrupted;
            }
        }
    }
}

// Waits until the child ends, forwarding an interrupt to it; after graceSeconds
// (0: no limit) it is killed.
void waitForEnd(ChildProcess &child, SignalPipe &signals, double graceSeconds)
{
    const std::int64_t deadline =
        graceSeconds > 0 ? monotonicNanoseconds() + std::int64_t(graceSeconds * 1e9) : 0;
    while (!child.tryReap()) {
        if (deadline != 0 && monotonicNanoseconds() >= deadline) {
            std::fprintf(stderr, "first-frame: pid %d did not end, killing it\n", child.pid());
            child.sendSignal(SIGKILL);
            child.reap();
            return;
        }
        if (waitForActivity(-1, signals, deadline)) {
            for (int signal : signals.drain()) {
                if (isInterrupt(signal))
                    child.sendSignal(SIGTERM);
            }
        }
    }
}

// vgdb, behind callgrind_control, may wait for ever where it may not ptrace the
// program (a Yama ptrace scope) while the program sleeps in poll(); so it gets a
// minute.
void runCallgrindDump(pid_t pid, SignalPipe &signals)
{
    const std::string target = std::to_string(pid);
    const pid_t tool = fork();
    if (tool == 0) {
        // stdout stays free for this tool's own figures.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execlp("callgrind_control", "callgrind_control", "-d", target.c_str(),
               static_cast<char *>(nullptr));
        std::perror("callgrind_control");
        _exit(127);
    }
    if (tool < 0) {
        std::perror("fork");
        return;
    }
    const std::int64_t deadline = monotonicNanoseconds() + 60'000'000'000;
    int status = 0;
    while (waitpid(tool, &status, WNOHANG) == 0) {
        if (monotonicNanoseconds() >= deadline) {
            kill(tool, SIGKILL);
            waitpid(tool, &status, 0);
            break;
        }
        waitForActivity(-1, signals, deadline);
        signals.drain();
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "first-frame: callgrind_control -d %d failed\n", pid);
}

// The time the child's threads have run so far, from the scheduler's counts in
// nanoseconds (the clock ticks of /proc/PID/stat are 10 ms). Set beside the time to
// the frame, it tells work from waiting.
long long cpuMicrosecondsOf(pid_t pid)
{
    long long nanoseconds = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return nanoseconds / 1000;
}

void printOutcome(const ChildOutcome &outcome)
{
    std::printf("max_rss_kib=%ld\n", outcome.maxRssKib);
    if (outcome.exited)
        std::printf("exit_code=%d\n", outcome.exitCode);
    else
        std::printf("term_signal=%d\n", outcome.termSignal);
    std::fflush(stdout);
}

int statusOf(const ChildOutcome &outcome)
{
    return outcome.exited ? outcome.exitCode : 128 + outcome.termSignal;
}

// Watches for the frame of the program it starts; the program's status, or 1
// or 2 when there was none.
int measure(WindowReader &reader, Options &options)
{
    SignalPipe signals{SIGCHLD, SIGINT, SIGTERM, SIGHUP};
    // Watching starts before the child exists, so none of its windows is missed.
    FrameWatcher watcher(reader);
    if (!watcher.isUsable()) {
        std::fprintf(stderr, "first-frame: the X server has no Damage extension\n");
        return 2;
    }
    ChildProcess child;
    std::string error;
    if (!child.start(options.command, error)) {
        std::fprintf(stderr, "first-frame: %s\n", error.c_str());
        return 1;
    }
    std::printf("pid=%d\n", child.pid());
    std::fflush(stdout);
    options.criteria.pid = child.pid();

    const std::int64_t deadline = child.execNanoseconds() + std::int64_t(options.timeoutSeconds * 1e9);
    xcb_window_t window = XCB_NONE;
    const Wait result = waitForFrame(watcher, child, signals, options.criteria, deadline, window);
    int status = 1;
    if (result == Wait::Frame) {
        const std::int64_t elapsed = monotonicNanoseconds() - child.execNanoseconds();
        const long long cpu = cpuMicrosecondsOf(child.pid());
        std::printf("first_frame_us=%lld\nwindow=%s\ncpu_us=%lld\n", static_cast<long long>(elapsed / 1000),
                    WindowReader::idText(window).c_str(), cpu);
        std::fflush(stdout);
        if (options.callgrindDump)
            runCallgrindDump(child.pid(), signals);
        status = 0;
    } else if (result == Wait::ChildEnded) {
        std::fprintf(stderr, "first-frame: the program ended before its first frame\n");
    } else if (result == Wait::Timeout) {
        std::fprintf(stderr, "first-frame: no frame within %g s\n", options.timeoutSeconds);
        watcher.describe(options.criteria);
    }

    if (options.keep && result == Wait::Frame) {
        waitForEnd(child, signals, 0);
        status = statusOf(child.outcome());
    } else if (child.running()) {
        if (options.close && result == Wait::Frame)
            reader.requestClose(window);
        else
            child.sendSignal(SIGTERM);
        waitForEnd(child, signals, 10);
    }
    printOutcome(child.outcome());
    return result == Wait::Interrupted ? 130 : status;
}

} // namespace

int main(int argc, char **argv)
{
    Options options = parseOptions(argc, argv);
    try {
        WindowReader reader;
        return measure(reader, options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "first-frame: %s\n", error.what());
        return 2;
    }
}
