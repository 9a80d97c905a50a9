#pragma once

#include "colors.h"
#include "events.h"
#include "storeddescription.h"

#include <QWidget>

#include <string_view>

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

    // Qt's backing store already composes every repaint of a window off-screen
    // and shows it in one step, which is all that double buffering asks for;
    // the flag records that the window wants it.
    void setDoubleBuffered(bool on) { m_doubleBuffered = on; }
    bool doubleBuffered() const { return m_doubleBuffered; }

    // Runs OnCreate once the whole description has been read.
    void DoCreate();

    template <class Control>
    Control *FindComponent(const char *name) const
    {
        return findChild<Control *>(QString::fromLatin1(name));
    }

    virtual TNotifyEvent NotifyHandler(std::string_view name);
    virtual TMouseEvent MouseHandler(std::string_view name);

    TNotifyEvent OnCreate;

protected:
    void ReadDescription(const StoredForm &description);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_doubleBuffered = false;
    bool m_framePlaced = false;
};
