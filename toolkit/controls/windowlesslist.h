// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

// Controls without a window of their own (labels, shapes, the picture, speed
// buttons) share their parent's surface. Their order among the parent's
// children is the order they are painted in, bottom first, and Qt's hit test
// and pointer lookup search it from the top, so Qt's sibling stacking is the
// list itself. Child windows (group boxes, push buttons) stay above the whole
// list.
// The mark of a control without a window of its own: the control kinds that
// draw on their parent's surface derive from it.
class WindowlessControl {
protected:
    WindowlessControl() = default;
    ~WindowlessControl() = default;
};

namespace WindowlessList {

// Called as a windowless control is created: it joins the top of its
// parent's list, below the parent's child windows whenever they were made.
void Join(QWidget *control);
bool IsWindowless(const QWidget *control);

// The parent's windowless controls, bottom to top.
QList<QWidget *> Of(const QWidget *parent);

// Moves a control to the top of its parent's list, below the child windows.
// Returns false, and changes nothing, when it already stands there. Qt
// repaints the control's box after a move.
bool BringToFront(QWidget *control);

// Moves a control to the bottom of its parent's list, with the same contract.
bool SendToBack(QWidget *control);

} // namespace WindowlessList
