// SPDX-License-Identifier: GPL-3.0-or-later
#include "colors.h"

namespace {

// The standard desktop scheme's colours by system colour index.
QColor DesignedSystemColor(int index)
{
    // An index without a case gets the face gray, so clBtnFace, index 15, needs no case of its
    // own.
    switch (index) {
    case 5: return QColor(255, 255, 255);  // window
    case 8: return QColor(0, 0, 0);        // window text
    case 13: return QColor(0, 120, 215);   // highlight
    case 14: return QColor(255, 255, 255); // highlighted text
    case 16: return QColor(160, 160, 160); // button shadow
    case 17: return QColor(109, 109, 109); // gray text
    case 18: return QColor(0, 0, 0);       // button text
    case 20: return QColor(255, 255, 255); // button highlight
    case 21: return QColor(105, 105, 105); // 3D dark shadow
    case 22: return QColor(227, 227, 227); // 3D light
    case 23: return QColor(0, 0, 0);       // tooltip text
    case 24: return QColor(255, 255, 225); // tooltip background
    default: return QColor(240, 240, 240); // button face and the rest
    }
}

} // namespace

// The top byte decides how the rest is read: clGrayText, 0xFF000011, is looked up as index 17 and
// gives (109, 109, 109), while clMoneyGreen, 0x00C0DCC0, is split into its channels.
QColor ColorToQColor(TColor color)
{
    if (IsSystemColor(color))
        return DesignedSystemColor(int(color & 0xFF));
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// Resolves its system colours through ColorToQColor, so the controls Qt draws match what is
// painted with the same constants. A role without a line here is not fixed to the designed scheme.
QPalette DesignedPalette()
{
    const QColor face = ColorToQColor(clBtnFace);
    const QColor text = ColorToQColor(clWindowText);
    QPalette palette;
    // A colour set for one group leaves the others alone, so each group is filled. Inactive equals
    // Active: the window keeps its colours when it loses the focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor foreground = disabled ? ColorToQColor(clGrayText) : text;
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::WindowText, foreground);
        // A disabled field takes the face colour, (240, 240, 240) instead of white, so it blends
        // into the window around it.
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
        // Halfway between the button face, 240, and the button shadow, 160; no system colour
        // constant stands for it.
        palette.setColor(group, QPalette::Mid, QColor(200, 200, 200));
        palette.setColor(group, QPalette::Dark, ColorToQColor(clBtnShadow));
        palette.setColor(group, QPalette::Shadow, ColorToQColor(cl3DDkShadow));
        palette.setColor(group, QPalette::Highlight, ColorToQColor(clHighlight));
        palette.setColor(group, QPalette::HighlightedText, ColorToQColor(clHighlightText));
        palette.setColor(group, QPalette::ToolTipBase, ColorToQColor(clInfoBk));
        palette.setColor(group, QPalette::ToolTipText, ColorToQColor(clInfoText));
        // Links look the same before and after a visit, and in the disabled group too.
        palette.setColor(group, QPalette::Link, QColor(0, 102, 204));
        palette.setColor(group, QPalette::LinkVisited, QColor(0, 102, 204));
    }
    return palette;
}
