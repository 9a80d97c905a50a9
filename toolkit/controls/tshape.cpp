// SPDX-License-Identifier: GPL-3.0-or-later
#include "tshape.h"

#include "handlerguard.h"

#include <QCache>
#include <QHashFunctions>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace {

bool IsSquareKind(TShapeType type)
{
    return type == TShapeType::stSquare || type == TShapeType::stRoundSquare
        || type == TShapeType::stCircle;
}

bool IsRoundedKind(TShapeType type)
{
    return type == TShapeType::stRoundRect || type == TShapeType::stRoundSquare;
}

bool IsEllipseKind(TShapeType type)
{
    return type == TShapeType::stEllipse || type == TShapeType::stCircle;
}

struct BandKey {
    TShapeType type;
    QSize box;
    int penWidth;

    bool operator==(const BandKey &) const = default;
};

size_t qHash(const BandKey &key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.type), key.box.width(), key.box.height(), key.penWidth);
}

// The pen's band: the outline with the inside cut out of it. Cutting one path
// out of another is the dearest step of painting a shape, and the fifteen
// cards share one figure, so each figure's band is cut once. A handful of
// figures is all a window has, even after moving to another screen.
QPainterPath BandOf(const BandKey &key, const QPainterPath &outline, const QPainterPath &inside)
{
    static QCache<BandKey, QPainterPath> bands(32);
    if (const QPainterPath *band = bands.object(key))
        return *band;
    QPainterPath band = outline.subtracted(inside);
    bands.insert(key, new QPainterPath(band));
    return band;
}

std::optional<TMouseButton> ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
    }
}

} // namespace

ShapeFigure ShapeFigureFor(TShapeType type, int w, int h, int penWidth)
{
    int x = penWidth / 2;
    int y = x;
    int W = w - penWidth + 1;
    int H = h - penWidth + 1;
    if (penWidth == 0) {
        --W;
        --H;
    }
    const int s = std::min(W, H);
    if (IsSquareKind(type)) {
        x += (W - s) / 2;
        y += (H - s) / 2;
        W = H = s;
    }
    return {QRect(x, y, W, H), IsRoundedKind(type) ? s / 4 : 0};
}

TShape::TShape(QWidget *parent)
    : TGraphicControl(parent)
{
}

void TShape::setShape(TShapeType shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

void TShape::setPen(const TPen &pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    update();
}

void TShape::setBrushStyle(TBrushStyle style)
{
    if (m_brush.setStyle(style))
        update();
}

void TShape::setBrushColor(TColor color)
{
    if (m_brush.setColor(color))
        update();
}

void TShape::setDesignScale(DesignScale scale)
{
    if (scale == m_designScale)
        return;
    m_designScale = scale;
    update();
}

// Drawn in device pixels: the pen is a whole number of them wide and lies on
// the box's outermost ones at any pixel ratio, where a pen scaled by a ratio
// of 1.25 would be one pixel wide on some edges and two on others.
void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = DeviceBoxOf(painter, rect());
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.translate(box.topLeft());

    const int penWidth = DevicePixels(m_pen.width, DevicePixelsPerDesigned(this, m_designScale));
    const ShapeFigure figure = ShapeFigureFor(m_shape, box.width(), box.height(), penWidth);
    // The pen's band runs inward from the figure's outer edge.
    const qreal half = penWidth / 2;
    const QRectF outer(figure.rect.x() - half, figure.rect.y() - half,
                       figure.rect.width() + penWidth - 1, figure.rect.height() + penWidth - 1);
    const QRectF inner = outer.adjusted(penWidth, penWidth, -penWidth, -penWidth);
    const qreal radius = figure.cornerDiameter / 2.0;
    const auto figurePath = [this, radius](const QRectF &area, qreal inset) {
        QPainterPath path;
        if (area.isEmpty())
            return path;
        if (IsEllipseKind(m_shape))
            path.addEllipse(area);
        else if (radius > 0)
            path.addRoundedRect(area, std::max(0.0, radius - inset), std::max(0.0, radius - inset));
        else
            path.addRect(area);
        return path;
    };
    const QPainterPath outline = figurePath(outer, 0);
    const QPainterPath inside = penWidth > 0 ? figurePath(inner, penWidth) : outline;
    if (m_brush.style() == TBrushStyle::bsSolid)
        painter.fillPath(inside, ColorToQColor(m_brush.color()));
    if (penWidth > 0)
        painter.fillPath(BandOf({m_shape, box.size(), penWidth}, outline, inside),
                         ColorToQColor(m_pen.color));
}

void TShape::mousePressEvent(QMouseEvent *event)
{
    raiseMouseDown(event, {});
}

void TShape::mouseDoubleClickEvent(QMouseEvent *event)
{
    raiseMouseDown(event, TShiftFlag::ssDouble);
}

// A press of another button, or on a shape without a handler, goes on to
// the parent.
void TShape::raiseMouseDown(QMouseEvent *event, TShiftState shift)
{
    const std::optional<TMouseButton> button = ButtonOf(event->button());
    if (!button || !OnMouseDown) {
        event->ignore();
        return;
    }
    MouseDown(*button, shift, event->position().toPoint());
}

void TShape::MouseDown(TMouseButton button, TShiftState shift, QPoint at)
{
    CallHandler(OnMouseDown, this, button, shift, at.x(), at.y());
}
