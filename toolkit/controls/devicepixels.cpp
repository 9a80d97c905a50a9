// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicepixels.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

// Turns designed lengths and logical rectangles into whole device pixels; the factor computed here
// is what DevicePixels multiplies by.
qreal DevicePixelsPerDesigned(const QWidget *control, DesignScale scale)
{
    return control->devicePixelRatioF() * scale.windowPixels;
}

int DevicePixels(int designed, qreal devicePixelsPerDesigned)
{
    if (designed <= 0)
        return 0;
    // At 1.5, a length of 3 gives 5; at 0.4, a length of 1 stays 1.
    return std::max(1, qRound(designed * devicePixelsPerDesigned));
}

QRect DeviceBoxOf(const QPainter &painter, const QRect &logical)
{
    const QRectF device = painter.deviceTransform().mapRect(QRectF(logical));
    return QRect(qRound(device.x()), qRound(device.y()), qRound(device.width()),
                 qRound(device.height()));
}
