/*
 * Keeps a parent's windowless controls stacked below its windowed ones. The mark is a dynamic
 * property on the widget, and the order is that of Qt's child list, which runs from back to front
 * and which raise(), lower() and stackUnder() rearrange. No separate list is stored; Of() collects
 * it anew on each call.
 */
#include "windowlesslist.h"

#include <QWidget>

namespace {

constexpr char WindowlessProperty[] = "windowless";

bool IsChildControl(const QObject *object)
{
    // Top-level windows such as owned dialogs can also be children, but take no part in the
    // stacking.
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

} // namespace

namespace WindowlessList {

void Join(QWidget *control)
{
    // The mark is set first; otherwise the search below could return this control as the windowed
    // one.
    control->setProperty(WindowlessProperty, true);
    if (QWidget *parent = control->parentWidget()) {
        // Going just under the lowest windowed sibling puts the control in front of the other
        // windowless ones.
        if (QWidget *windowed = FirstWindowedChild(parent))
            control->stackUnder(windowed);
    }
}

bool IsWindowless(const QWidget *control)
{
    return control->property(WindowlessProperty).toBool();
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

// The control must have a parent and already be marked, so that the list holds at least the
// control itself. False means it was in front already and nothing moved.
bool BringToFront(QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (Of(parent).constLast() == control)
        return false;
    if (QWidget *windowed = FirstWindowedChild(parent))
        control->stackUnder(windowed);
    else
        control->raise();
    return true;
}

bool SendToBack(QWidget *control)
{
    if (Of(control->parentWidget()).constFirst() == control)
        return false;
    // The back of all siblings is also the back of the windowless ones, as these lie lowest.
    control->lower();
    return true;
}

} // namespace WindowlessList
