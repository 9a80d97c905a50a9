// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

TForm1 *Form1 = nullptr;
