// SPDX-License-Identifier: GPL-3.0-or-later
#include "colors.h"

namespace {

// The standard desktop scheme's colours for the system colours.
QColor DesignedSystemColor(TColor color)
{
    // The cases match the whole value, flag included, so the caller passes the flag plus a bare
    // index; 15 without the flag would match no case and end in the default.
    switch (color) {
    case clWindow: return QColor(255, 255, 255);
    case clWindowText: return QColor(0, 0, 0);
    case clHighlight: return QColor(0, 120, 215);
    case clHighlightText: return QColor(255, 255, 255);
    case clBtnShadow: return QColor(160, 160, 160);
    case clGrayText: return QColor(109, 109, 109);
    case clBtnText: return QColor(0, 0, 0);
    case clBtnHighlight: return QColor(255, 255, 255);
    case cl3DDkShadow: return QColor(105, 105, 105);
    case cl3DLight: return QColor(227, 227, 227);
    case clInfoText: return QColor(0, 0, 0);
    case clInfoBk: return QColor(255, 255, 225);
    // An index without a case of its own, such as 6, also comes out as the button face's light
    // gray.
    default: return QColor(240, 240, 240); // clBtnFace and the rest
    }
}

} // namespace

// Gives a system colour its fixed designed value and splits any other into its channels. Only the
// low byte of a system colour counts: 0xFF000011 is index 17, clGrayText, and gives 109, 109, 109.
QColor ColorToQColor(TColor color)
{
    if (IsSystemColor(color))
        return DesignedSystemColor(SystemColorFlag | (color & 0xFF));
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QPalette DesignedPalette()
{
    const QColor face = ColorToQColor(clBtnFace);
    const QColor text = ColorToQColor(clWindowText);
    QPalette palette;
    // A palette keeps its colours per group, so each group is filled; one left out would not get
    // the designed colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor foreground = disabled ? ColorToQColor(clGrayText) : text;
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::WindowText, foreground);
        // A disabled field loses its white and takes the face colour, 240 instead of 255, under
        // gray text.
        palette.setColor(group, QPalette::Base, disabled ? face : ColorToQColor(clWindow));
        palette.setColor(group, QPalette::AlternateBase, ColorToQColor(cl3DLight));
        palette.setColor(group, QPalette::Text, foreground);
        palette.setColor(group, QPalette::PlaceholderText, ColorToQColor(clGrayText));
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::ButtonText,
                         disabled ? foreground : ColorToQColor(clBtnText));
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Light, ColorToQColor(clBtnHighlight));
        palette.setColor(group, QPalette::Midlight, ColorToQColor(cl3DLight));
        // No system colour constant stands for this role; 200 is halfway between the button face's
        // 240 and the shadow's 160.
        palette.setColor(group, QPalette::Mid, QColor(200, 200, 200));
        palette.setColor(group, QPalette::Dark, ColorToQColor(clBtnShadow));
        palette.setColor(group, QPalette::Shadow, ColorToQColor(cl3DDkShadow));
        // The same in all three groups, so a selection keeps its blue when its window loses the
        // focus.
        palette.setColor(group, QPalette::Highlight, ColorToQColor(clHighlight));
        palette.setColor(group, QPalette::HighlightedText, ColorToQColor(clHighlightText));
        palette.setColor(group, QPalette::ToolTipBase, ColorToQColor(clInfoBk));
        palette.setColor(group, QPalette::ToolTipText, ColorToQColor(clInfoText));
        // Visited or not, a link looks the same.
        palette.setColor(group, QPalette::Link, QColor(0, 102, 204));
        palette.setColor(group, QPalette::LinkVisited, QColor(0, 102, 204));
    }
    return palette;
}
