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

} // namespace PlatformWindows
