// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1accessibility.h"

#include "accessiblecard.h"
#include "accessibleform1.h"
#include "boardannouncer.h"
#include "mainwindow/board/readableboard.h"
#include "toolkit/controls/tshape.h"

#include <QAccessible>

namespace {

// Installed after the toolkit's factory, so Qt asks this one first about a
// shape: the card covers are the window's, the other shapes the toolkit's.
QAccessibleInterface *Form1Accessible(const QString &className, QObject *object)
{
    if (ReadableBoard::Of(object))
        return new AccessibleForm1(static_cast<QWidget *>(object));
    if (className == QLatin1String("TShape")) {
        if (const ReadableBoard *window = ReadableBoard::Of(object->parent())) {
            if (const int card = window->board().cardOfCover(object))
                return new AccessibleCard(static_cast<TShape *>(object), card);
        }
    }
    return nullptr;
}

} // namespace

void InstallForm1Accessibility()
{
    QAccessible::installFactory(Form1Accessible);
}

std::unique_ptr<BoardListener> MakeBoardAnnouncer(QWidget *window, const Board &board)
{
    return std::make_unique<BoardAnnouncer>(window, board);
}
