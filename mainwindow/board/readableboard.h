// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"

#include <QList>
#include <QObject>

class QWidget;

// What a screen reader's view of the drill's window asks of the window: its
// cards, and its controls in the order they are read. The view knows the
// window by this alone.
class ReadableBoard {
public:
    // The window as a readable board; null for any other object, and while
    // only the window's toolkit part is built or left.
    static const ReadableBoard *Of(const QObject *object)
    {
        return dynamic_cast<const ReadableBoard *>(object);
    }

    virtual const Board &board() const = 0;
    virtual QList<QWidget *> readingOrder() const = 0;

protected:
    ~ReadableBoard() = default;
};
