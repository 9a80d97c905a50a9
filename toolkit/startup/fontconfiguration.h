// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On systems whose fonts come through fontconfig, gives the program a font
// configuration of its own before Qt starts fontconfig: the system's font and
// cache folders and its rendering, user and font-selection settings, without
// the tables that map font families onto other families and generic names.
// The window names its families itself, so those tables are work done for
// nothing at every start. Does nothing when the user points fontconfig at a
// configuration (FONTCONFIG_FILE or FONTCONFIG_PATH) or the system keeps its
// configuration elsewhere.
void PrepareFontConfiguration();
