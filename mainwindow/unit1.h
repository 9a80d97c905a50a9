// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TForm1;

// The one drill window: set before its construction begins, cleared when it
// is destroyed.
extern TForm1 *Form1;
