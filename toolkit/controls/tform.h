// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colors.h"
#include "events.h"
#include "screenfollower.h"

#include <QWidget>

#include <memory>
#include <string_view>

class FormLayout;

enum class TBorderStyle { bsSizeable, bsToolWindow };
enum class TFormStyle { fsNormal, fsStayOnTop };

// A top-level window built from its stored description by whoever creates it.
// A subclass binds the handler names the description uses to its own member
// functions. The form lays itself out by the layout its reader hands it, and
// again whenever its screen's logical density changes.
class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();
    ~TForm() override;

    void setCaption(const QString &caption);
    void setLeft(int left);
    void setTop(int top);
    void setClientSize(int width, int height);
    void setColor(TColor color);
    void setWindowKind(TBorderStyle border, TFormStyle style);
    // The size of the client area, which the form keeps fixed.
    QSize clientSize() const { return m_screenFollower.clientSize(); }

    // Takes the layout and lays the form out by it for its screen.
    void setFormLayout(std::unique_ptr<FormLayout> layout);
    // Lays the form out for the logical density of the screen it is on, when
    // that is not the one it was laid out for.
    void layOutForScreen();
    // Lays the form out for its screen's density, whatever it was laid out for.
    void layOut();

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

    virtual TNotifyEvent notifyHandler(std::string_view name);
    virtual TMouseEvent mouseHandler(std::string_view name);

    TNotifyEvent OnCreate;

signals:
    // Closing is never refused; the application ends when its main window
    // closes.
    void closed();

protected:
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    qreal screenDensity() const;

    std::unique_ptr<FormLayout> m_layout;
    // The logical density, in pixels per inch, the layout was made for.
    qreal m_layoutDensity = 96.0;
    ScreenFollower m_screenFollower;
};
