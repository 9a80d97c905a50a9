// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// How a child ended, with its peak resident memory.
struct ChildOutcome
{
    bool exited = false;   // ended by exit(); otherwise by a signal
    int exitCode = 0;
    int termSignal = 0;
    long maxRssKib = 0;
};

// One program started by fork and exec and reaped with wait4.
class ChildProcess
{
public:
    // Starts argv (looked up in PATH). False, with the reason, when exec fails.
    bool start(const std::vector<std::string> &argv, std::string &error);

    pid_t pid() const { return m_pid; }
    // The monotonic clock read by the child just before it called exec.
    std::int64_t execNanoseconds() const { return m_execNanoseconds; }
    bool running() const { return m_pid > 0 && !m_reaped; }

    void sendSignal(int signal);
    // Reaps the child if it has ended; true once it has.
    bool tryReap();
    // Waits for the end, however long it takes.
    void reap();
    const ChildOutcome &outcome() const { return m_outcome; }

private:
    bool collect(int options);

    pid_t m_pid = -1;
    bool m_reaped = false;
    std::int64_t m_execNanoseconds = 0;
    ChildOutcome m_outcome;
};
