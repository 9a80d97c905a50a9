#pragma once

#include <QFont>

// A font as the window stores it: a family name and a negative height whose
// magnitude is the character height in pixels.
struct TFontSpec {
    const char *name = "MS Sans Serif";
    int height = -11;
};

QFont MakeFont(const TFontSpec &stored);

// The window is designed for two Windows fonts. Where they are missing, map
// them to families with the same metrics before the first font is resolved.
void InstallFontSubstitutes();
