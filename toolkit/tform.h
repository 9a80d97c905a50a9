// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colors.h"
#include "events.h"
#include "storeddescription.h"

#include <QWidget>

#include <string_view>

// Where a window's frame goes so that it lies in the available area: its own
// place where it fits, otherwise moved the least needed.
QPoint FittedPosition(const QRect &frame, const QRect &available);

// A top-level window built from its stored description. A subclass binds the
// handler names the description uses to its own member functions.
class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();

    void setCaption(const QString &caption);
    void setLeft(int left);
    void setTop(int top);
    void setClientSize(int width, int height);
    void setColor(TColor color);
    void setWindowKind(TBorderStyle border, TFormStyle style);

    // Nothing to do: Qt's backing store already paints every window off-screen.
    void setDoubleBuffered(bool) {}

    // Pixels of this window per designed pixel: above 1 only where the
    // screen's logical density is above 96, which Qt's pixel ratio leaves
    // to the window.
    qreal designScale() const { return m_designScale; }
    void setDesignScale(qreal scale) { m_designScale = scale; }

    // Runs OnCreate once the whole description has been read.
    void DoCreate();

    template <class Control>
    Control *FindComponent(const char *name) const
    {
        return findChild<Control *>(QString::fromLatin1(name));
    }

    void setVisible(bool visible) override;

    virtual TNotifyEvent NotifyHandler(std::string_view name);
    virtual TMouseEvent MouseHandler(std::string_view name);

    TNotifyEvent OnCreate;

protected:
    void ReadDescription(const StoredForm &description);

    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void keepOnScreen();

    qreal m_designScale = 1.0;
    bool m_frameChecked = false;
    bool m_framePlaced = false;
};
