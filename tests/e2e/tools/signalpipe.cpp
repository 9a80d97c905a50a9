// SPDX-License-Identifier: GPL-3.0-or-later
#include "signalpipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
// File scope because a signal handler gets no object to work on; the constructor sets it and the
// destructor returns it to -1.
volatile sig_atomic_t writeFd = -1;
}

SignalPipe::SignalPipe(std::initializer_list<int> signals)
    : m_signals(signals)
{
    int fds[2];
    // Non-blocking at both ends: drain() ends on an empty pipe instead of waiting, and the handler
    // cannot hang on a full one.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("pipe2");
        std::exit(2);
    }
    m_readFd = fds[0];
    // Set before the handlers are installed, since a signal may arrive right after sigaction().
    writeFd = fds[1];
    struct sigaction action {};
    action.sa_handler = &SignalPipe::handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : m_signals)
        sigaction(signal, &action, nullptr);
}

SignalPipe::~SignalPipe()
{
    // Handlers go first, so none writes to a closed descriptor.
    for (int signal : m_signals)
        ::signal(signal, SIG_DFL);
    close(m_readFd);
    close(writeFd);
    writeFd = -1;
}

std::vector<int> SignalPipe::drain()
{
    std::vector<int> arrived;
    unsigned char bytes[64];
    for (;;) {
        const ssize_t count = read(m_readFd, bytes, sizeof bytes);
        if (count <= 0)
            break;
        arrived.insert(arrived.end(), bytes, bytes + count);
    }
    return arrived;
}

void SignalPipe::handler(int signal)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (write(writeFd, &byte, 1) < 0) {
        // A full pipe already wakes the reader; nothing is lost that matters.
    }
    errno = savedErrno;
}
