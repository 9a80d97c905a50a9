// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QPainter;
class QWidget;

// Pixels of a window per designed pixel: above 1 only where the screen's
// logical density is above 96, which Qt's pixel ratio leaves to the window.
// Whoever lays a window out hands it to the controls that draw designed
// lengths of their own.
struct DesignScale {
    qreal windowPixels = 1.0;

    friend bool operator==(const DesignScale &, const DesignScale &) = default;
};

// Device pixels per designed pixel for a control: the screen's pixel ratio
// times the scale its window's layout was read at.
qreal DevicePixelsPerDesigned(const QWidget *control, DesignScale scale);

// A designed length in whole device pixels; a line never vanishes.
int DevicePixels(int designed, qreal devicePixelsPerDesigned);

// The device pixels a rectangle of the painter's logical coordinates covers,
// as Qt rounds a widget's box onto its backing store.
QRect DeviceBoxOf(const QPainter &painter, const QRect &logical);
