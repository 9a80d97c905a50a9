// SPDX-License-Identifier: GPL-3.0-or-later
#include "handlerguard.h"

#include <QString>

#include <utility>

namespace {

// Built on first use, so it exists however early a report is set.
HandlerErrorReport &Report()
{
    static HandlerErrorReport report;
    return report;
}

} // namespace

void SetHandlerErrorReport(HandlerErrorReport report)
{
    Report() = std::move(report);
}

void ReportHandlerError(const std::exception &error)
{
    // Calling an empty std::function throws, which here would escape from CallHandler's own catch
    // block.
    if (Report())
        Report()(QString::fromUtf8(error.what()));
}

void ReportUnknownHandlerError()
{
    if (Report())
        Report()(QStringLiteral("Unknown error"));
}
