// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colors.h"
#include "events.h"

#include <QTimer>
#include <QWidget>

#include <optional>
#include <string_view>

class QScreen;

enum class TBorderStyle { bsSizeable, bsToolWindow };
enum class TFormStyle { fsNormal, fsStayOnTop };

// Where a window's frame goes so that it lies in the available area: its own
// place where it fits, otherwise moved the least needed.
QPoint FittedPosition(const QRect &frame, const QRect &available);

// Where a window's client area goes so that its centre, by which Qt tells the
// screen a window is on, lies on the screen: its own place where it does,
// otherwise moved the least needed.
QPoint CentredOnScreen(const QRect &client, const QRect &screen);

// A top-level window built from its stored description by whoever creates it.
// A subclass binds the handler names the description uses to its own member
// functions.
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
    // The logical density, in pixels per inch, the layout was made for.
    void setLayoutDensity(qreal pixelsPerInch) { m_layoutDensity = pixelsPerInch; }

    // Nothing to do: Qt's backing store already paints every window off-screen.
    void setDoubleBuffered(bool) {}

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

signals:
    // Closing is never refused; the application ends when its main window
    // closes.
    void closed();

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Lays the form out again for the logical density of the screen it is on
    // now; its maker, who read its description, knows how.
    virtual void rescaleLayout() {}

private:
    void keepOnScreen();
    void followScreen();
    void screenChanged(QScreen *screen);
    void followScreenChange();
    bool awaitsNewPlace();
    QPoint devicePlace() const;
    void loosenFixedSize();
    void fixSize();
    void watchScreen(QScreen *screen);
    void takeScreenScale();
    void comeOntoScreen();
    void renewFixedSize(const QPoint &topLeft);

    bool m_frameChecked = false;
    qreal m_layoutDensity = 96.0;
    QSize m_clientSize;
    bool m_sizeLoosened = false;
    // Where the window stood, in device pixels, when it last asked for
    // another size and place.
    std::optional<QPoint> m_askedFrom;
    QMetaObject::Connection m_areaWatch;
    QMetaObject::Connection m_densityWatch;
    QTimer m_moveEndCheck;
};
