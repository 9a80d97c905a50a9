#include "platformwindows.h"

#include <QWidget>

namespace PlatformWindows {

void MakeInvisible(QWidget *)
{
}

void KeepOffTaskbar(QWidget *)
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
