// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Counts the paint events that reach one widget, to tell a repaint that a
// change caused from one that did not happen.
class PaintCounter : public QObject {
    Q_OBJECT
public:
    explicit PaintCounter(QWidget *widget);

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};

// Waits until every repaint asked for so far has run: a bystander, which
// nothing the test does repaints, asks for one of its own, and Qt paints a
// window's pending updates together. False when it never came.
bool FlushRepaints(QWidget *bystander);
