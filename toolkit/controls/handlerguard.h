// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <utility>

class QString;

// Shows an error's message; the application sets it, and while none is set
// an error that escapes a handler is dropped.
using HandlerErrorReport = std::function<void(const QString &message)>;
void SetHandlerErrorReport(HandlerErrorReport report);

// Shows an error that escaped an event handler; the program then goes on.
void ReportHandlerError(const std::exception &error);
void ReportUnknownHandlerError();

// Every event handler of the program runs through here, so that an error it
// raises never unwinds through Qt's event dispatch.
template <class Handler, class... Args>
void CallHandler(const Handler &handler, Args &&...args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception &error) {
        ReportHandlerError(error);
    } catch (...) {
        ReportUnknownHandlerError();
    }
}
