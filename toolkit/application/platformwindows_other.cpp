// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformwindows.h"

#include <QWidget>

namespace PlatformWindows {

bool MakeInvisible(QWidget *)
{
    return true;
}

void KeepOffTaskbar(QWidget *)
{
}

void KeepAbove(QWidget *)
{
}

void MinimiseOnTaskbarClick(QWidget *, QWidget *)
{
}

bool ShowsOwnerAfterFirstFrame()
{
    return false;
}

void RenewOwnerOnceManaged(QWidget *, QWidget *)
{
}

void FollowOwner(QWidget *window, bool ownerMinimised)
{
    window->setVisible(!ownerMinimised);
}

// Qt places the outer frame where move() asked.
void PlaceFrame(QWidget *, const QPoint &)
{
}

} // namespace PlatformWindows
