#include "platformwindows.h"

namespace PlatformWindows {

void MakeInvisible(QWidget *)
{
}

void KeepOffTaskbar(QWidget *)
{
}

} // namespace PlatformWindows
