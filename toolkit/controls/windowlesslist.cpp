// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowlesslist.h"

#include <QWidget>

namespace {

// Keeps a parent's windowless controls stacked beneath its windowed ones, using the parent's child
// list, which Qt holds in stacking order from bottom to top, as the only record. A control counts
// as windowless if it derives from WindowlessControl; objects that aren't widgets and top-level
// windows are passed over. Join places a new control, and BringToFront and SendToBack move it
// within the windowless group.
bool IsChildControl(const QObject *object)
{
    return object->isWidgetType() && !static_cast<const QWidget *>(object)->isWindow();
}

QWidget *FirstWindowedChild(const QWidget *parent)
{
    for (QObject *child : parent->children()) {
        if (IsChildControl(child) && !WindowlessList::IsWindowless(static_cast<QWidget *>(child)))
            return static_cast<QWidget *>(child);
    }
    return nullptr;
}

// The bottom or the top of the parent's list, found without building it.
const QObject *FirstWindowless(const QObjectList &children)
{
    for (const QObject *child : children) {
        if (IsChildControl(child) && WindowlessList::IsWindowless(static_cast<const QWidget *>(child)))
            return child;
    }
    return nullptr;
}

const QObject *LastWindowless(const QObjectList &children)
{
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (IsChildControl(*child) && WindowlessList::IsWindowless(static_cast<const QWidget *>(*child)))
            return *child;
    }
    return nullptr;
}

} // namespace

namespace WindowlessList {

// A new child starts on top of its siblings, so it only has to move when there is a windowed one.
// Call it once the WindowlessControl base is constructed, or the control would itself count as
// windowed.
void Join(QWidget *control)
{
    if (QWidget *parent = control->parentWidget()) {
        if (QWidget *windowed = FirstWindowedChild(parent))
            control->stackUnder(windowed);
    }
}

bool IsWindowless(const QWidget *control)
{
    return dynamic_cast<const WindowlessControl *>(control) != nullptr;
}

QList<QWidget *> Of(const QWidget *parent)
{
    QList<QWidget *> list;
    for (QObject *child : parent->children()) {
        if (IsChildControl(child) && IsWindowless(static_cast<QWidget *>(child)))
            list.append(static_cast<QWidget *>(child));
    }
    return list;
}

bool BringToFront(QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (LastWindowless(parent->children()) == control)
        return false;
    // With children A, B and windowed W, bringing A forward gives B, A, W.
    if (QWidget *windowed = FirstWindowedChild(parent))
        control->stackUnder(windowed);
    else
        control->raise();
    return true;
}

bool SendToBack(QWidget *control)
{
    if (FirstWindowless(control->parentWidget()->children()) == control)
        return false;
    // The very bottom is also below the windowed siblings, so the grouping holds.
    control->lower();
    return true;
}

} // namespace WindowlessList
