#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The desktop's colour indexes that have a counterpart in a Qt palette.
QPalette::ColorRole RoleOfSystemColor(int index)
{
    switch (index) {
    case 5: return QPalette::Base;             // window
    case 6: return QPalette::Shadow;           // window frame
    case 8: return QPalette::WindowText;       // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // 3D dark shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

} // namespace

QColor ColorToQColor(TColor color)
{
    if (IsSystemColor(color))
        return QGuiApplication::palette().color(RoleOfSystemColor(color & 0xFF));
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}
