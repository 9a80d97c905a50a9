/*
 * Hooks a counter into a widget as its child and event filter, letting every event still through.
 */
#include "paintcounter.h"

#include <QEvent>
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
