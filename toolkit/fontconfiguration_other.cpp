/*
 * PrepareFontConfiguration() does nothing here, so callers can call it unconditionally.
 */
#include "fontconfiguration.h"

void PrepareFontConfiguration()
{
}
