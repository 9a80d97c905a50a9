// SPDX-License-Identifier: GPL-3.0-or-later
#include "childprocess.h"

#include "monotonicclock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Starts a child over a pipe that tells the parent whether exec worked, and collects its end once.
// The child writes its clock reading first and an errno only if exec fails; start reads them in
// that order with readFully, which reports false on end of file or error, so both sides must agree
// on order and sizes. tryReap and reap share collect, which fills the outcome.
bool readFully(int fd, void *buffer, size_t size)
{
    auto *bytes = static_cast<unsigned char *>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t count = read(fd, bytes + done, size - done);
        if (count == 0)
            return false;
        if (count < 0) {
            // A signal may interrupt the read before any data came; that is no failure.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(count);
    }
    return true;
}

[[noreturn]] void execChild(const std::vector<std::string> &argv, int reportFd, pid_t parent)
{
    // The child must not outlive the tool that measures it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before prctl took effect sends no signal, but the changed parent pid
    // shows it.
    if (getppid() != parent)
        _exit(127);
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    // The pipe closes on a successful exec; the parent reads this time and then EOF.
    const std::int64_t now = monotonicNanoseconds();
    (void)!write(reportFd, &now, sizeof now);
    execvp(args[0], args.data());
    // Saved at once, because write may change errno.
    const int error = errno;
    (void)!write(reportFd, &error, sizeof error);
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
}

} // namespace

bool ChildProcess::start(const std::vector<std::string> &argv, std::string &error)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0) {
        error = std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (m_pid == 0) {
        close(report[0]);
        execChild(argv, report[1], parent);
    }
    // While the parent held this end open, the read after a successful exec would never see end of
    // file.
    close(report[1]);
    bool started = readFully(report[0], &m_execNanoseconds, sizeof m_execNanoseconds);
    int execError = 0;
    // A second value arrives only when exec failed.
    if (started && readFully(report[0], &execError, sizeof execError)) {
        started = false;
        error = "cannot run " + argv[0] + ": " + std::strerror(execError);
    } else if (!started) {
        error = "the child ended before it could run " + argv[0];
    }
    close(report[0]);
    // Leaves no zombie behind and makes running() false.
    if (!started)
        reap();
    return started;
}

void ChildProcess::sendSignal(int signal)
{
    // Once reaped, the pid may belong to another process.
    if (running())
        kill(m_pid, signal);
}

bool ChildProcess::tryReap()
{
    return collect(WNOHANG);
}

void ChildProcess::reap()
{
    collect(0);
}

bool ChildProcess::collect(int options)
{
    // Without a child, wait4(-1) would wait for any child of this process.
    if (m_pid <= 0 || m_reaped)
        return m_reaped;
    int status = 0;
    rusage usage{};
    pid_t got;
    do {
        got = wait4(m_pid, &status, options, &usage);
    } while (got < 0 && errno == EINTR);
    // With WNOHANG, 0 means that the child is still running.
    if (got != m_pid)
        return false;
    m_reaped = true;
    m_outcome.exited = WIFEXITED(status);
    m_outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    m_outcome.termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    m_outcome.maxRssKib = usage.ru_maxrss; // kibibytes on Linux
    return true;
}
