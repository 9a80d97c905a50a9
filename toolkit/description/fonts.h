// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

// A font as the window stores it: a family name and a negative height whose
// magnitude is the character height in pixels.
struct StoredFont {
    const char *name = "MS Sans Serif";
    int height = -11;
};

// The stored font in a face that can draw the window's texts at the stored
// size (see ReadableFamily).
QFont MakeFont(const StoredFont &stored);

// The family itself, or where it is not installed or is a face that cannot
// draw the window's texts at that size, the first of its stand-ins that can.
QString ReadableFamily(const QString &family, int pixelSize);

// The families the window's fonts may name, then the installed families that
// stand in for them, in the order they are tried.
QStringList WindowFontFamilies();

// The window is designed for two Windows fonts. Where they are missing, map
// them to families with the same metrics before the first font is resolved.
void InstallFontSubstitutes();

// The font narrowed, never shortened, just as far as `fits` needs; the font
// itself when it fits already. The window's boxes were measured with the
// designed fonts: a stand-in with wider letters keeps its height and line
// breaks this way. Below half the width the text is left as narrow as that.
// Each try loads a font, so a caller that can estimate the stretch needed
// (100 * room / width) passes it: the search then starts there.
QFont NarrowedToFit(const QFont &font, const std::function<bool(const QFont &)> &fits,
                    int estimate = 0);
