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

void FollowOwner(QWidget *window, bool ownerMinimised)
{
    window->setVisible(!ownerMinimised);
}

} // namespace PlatformWindows
