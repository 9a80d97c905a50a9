// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <vector>

// Turns signals into bytes on a pipe, so that one poll() waits for the X
// connection, the child's end and an interrupt at once. One per process.
class SignalPipe
{
public:
    explicit SignalPipe(std::initializer_list<int> signals);
    ~SignalPipe();
    SignalPipe(const SignalPipe &) = delete;
    SignalPipe &operator=(const SignalPipe &) = delete;

    int fd() const { return m_readFd; }
    // The signals that arrived since the last call, in order.
    std::vector<int> drain();

private:
    static void handler(int signal);

    int m_readFd = -1;
    std::vector<int> m_signals;
};
