/*
 * Draws a rectangle, ellipse or rounded figure, optionally kept square, and reports mouse presses
 * on it. paintEvent() gets the geometry from ShapeFigureFor(), which depends only on its
 * arguments, and strokes it with the stored pen and brush. Presses and double-clicks both go
 * through mouseDown(), which translates Qt's button and modifiers and hands them to OnMouseDown by
 * way of MouseDown().
 */
#include "tshape.h"

#include "handlerguard.h"

#include <QMouseEvent>
#include <QPainter>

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

// Buttons beyond these three, such as back and forward, have no counterpart; the empty result
// makes mouseDown() ignore the event.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
    }
}

TShiftState ShiftOf(const QMouseEvent *event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier) shift |= TShiftFlag::ssShift;
    if (modifiers & Qt::AltModifier) shift |= TShiftFlag::ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= TShiftFlag::ssCtrl;
    // On a press, buttons() already includes the button that went down, so Ctrl with a left press
    // gives both ssCtrl and ssLeft.
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) shift |= TShiftFlag::ssLeft;
    if (buttons & Qt::RightButton) shift |= TShiftFlag::ssRight;
    if (buttons & Qt::MiddleButton) shift |= TShiftFlag::ssMiddle;
    return shift;
}

} // namespace

// Returns the figure with exclusive right and bottom edges, inset so that the pen's width stays
// inside the control. A 20 by 10 circle with a pen of 3 starts at 1, 1 with W 18 and H 8; the side
// is then 8, and centring moves x by 5 to 6.
ShapeFigure ShapeFigureFor(TShapeType type, int w, int h, int penWidth)
{
    int x = penWidth / 2;
    int y = x;
    int W = w - penWidth + 1;
    int H = h - penWidth + 1;
    // Without a pen, the + 1 above would make the figure one pixel larger than the control.
    if (penWidth == 0) {
        --W;
        --H;
    }
    const int s = std::min(W, H);
    // Square kinds take the shorter side and are centred along the longer one.
    if (IsSquareKind(type)) {
        x += (W - s) / 2;
        y += (H - s) / 2;
        W = H = s;
    }
    // The corner diameter is a quarter of the shorter side in whole pixels, so a side of 10 gives
    // 2. Below 4 it is 0, and paintEvent() draws plain corners.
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
    m_pen = pen;
    update();
}

void TShape::setBrushStyle(TBrushStyle style)
{
    // Repaints only when the brush's setter returns true, unlike setPen(), which repaints each
    // time.
    if (m_brush.setStyle(style))
        update();
}

void TShape::setBrushColor(TColor color)
{
    if (m_brush.setColor(color))
        update();
}

void TShape::paintEvent(QPaintEvent *)
{
    const ShapeFigure figure = ShapeFigureFor(m_shape, width(), height(), m_pen.width);
    QPainter painter(this);
    if (m_pen.width > 0)
        painter.setPen(QPen(ColorToQColor(m_pen.color), m_pen.width, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
    else
        painter.setPen(Qt::NoPen);
    // Only bsSolid fills; with any other style the parent shows through inside the outline.
    painter.setBrush(m_brush.style() == TBrushStyle::bsSolid ? QBrush(ColorToQColor(m_brush.color()))
                                                             : QBrush(Qt::NoBrush));
    // Qt strokes a rectangle through the pixel centres of its last row and
    // column, so the exclusive right and bottom edges become inclusive here.
    const QRect outline = figure.rect.adjusted(0, 0, -1, -1);
    if (IsEllipseKind(m_shape)) {
        painter.drawEllipse(outline);
    } else if (figure.cornerDiameter > 0) {
        // Qt takes corner radii while the figure holds a diameter, so a diameter of 16 becomes a
        // radius of 8.
        const qreal radius = figure.cornerDiameter / 2.0;
        painter.drawRoundedRect(outline, radius, radius);
    } else {
        painter.drawRect(outline);
    }
}

void TShape::mousePressEvent(QMouseEvent *event)
{
    mouseDown(event, {});
}

// Qt sends this in place of the second press of a double-click, so the handler gets one call for
// each press, the second with ssDouble.
void TShape::mouseDoubleClickEvent(QMouseEvent *event)
{
    mouseDown(event, TShiftFlag::ssDouble);
}

void TShape::mouseDown(QMouseEvent *event, TShiftState extra)
{
    const std::optional<TMouseButton> button = ButtonOf(event->button());
    // An ignored event travels on to the parent widget, so a shape without a handler does not
    // swallow clicks.
    if (!button || !OnMouseDown) {
        event->ignore();
        return;
    }
    // The position is relative to the shape's own top-left corner, rounded to whole pixels.
    MouseDown(*button, ShiftOf(event) | extra, event->position().toPoint());
}

void TShape::MouseDown(TMouseButton button, TShiftState shift, QPoint at)
{
    CallHandler(OnMouseDown, this, button, shift, at.x(), at.y());
}
