// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintcounter.h"

#include <QEvent>
#include <QTest>
#include <QWidget>

PaintCounter::PaintCounter(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++m_count;
    return QObject::eventFilter(watched, event);
}

bool FlushRepaints(QWidget *bystander)
{
    // Counting starts from zero before update(), so only a paint delivered after this point ends
    // the wait. The filter goes when the local counter is destroyed.
    PaintCounter paints(bystander);
    bystander->update();
    return QTest::qWaitFor([&] { return paints.count() > 0; });
}
