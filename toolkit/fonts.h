#pragma once

#include <QFont>
#include <QStringList>

// A font as the window stores it: a family name and a negative height whose
// magnitude is the character height in pixels.
struct TFontSpec {
    const char *name = "MS Sans Serif";
    int height = -11;
};

QFont MakeFont(const TFontSpec &stored);

// The families the window's fonts may name, then the installed families that
// stand in for them, in the order they are tried.
QStringList WindowFontFamilies();

// The window is designed for two Windows fonts. Where they are missing, map
// them to families with the same metrics before the first font is resolved.
void InstallFontSubstitutes();
