// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QPainter;
class QWidget;

// Device pixels per designed pixel for a control: the screen's pixel ratio
// times the scale its window's layout was read at.
qreal DevicePixelsPerDesigned(const QWidget *control);

// A designed length in whole device pixels; a line never vanishes.
int DevicePixels(int designed, qreal devicePixelsPerDesigned);

// The device pixels a rectangle of the painter's logical coordinates covers,
// as Qt rounds a widget's box onto its backing store.
QRect DeviceBoxOf(const QPainter &painter, const QRect &logical);
