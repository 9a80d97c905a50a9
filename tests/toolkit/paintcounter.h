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
    void reset() { m_count = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};
