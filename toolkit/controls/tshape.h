// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "brush.h"
#include "devicepixels.h"
#include "events.h"
#include "tgraphiccontrol.h"

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// Where a shape's outline runs inside its w x h box for a pen of width p. The
// rectangle's right and bottom are exclusive: a 1-pixel outline covers the
// pixels rect.left() .. rect.left() + rect.width() - 1. Rounded kinds have
// corner ellipses cornerDiameter wide and high.
struct ShapeFigure {
    QRect rect;
    int cornerDiameter = 0;
};
ShapeFigure ShapeFigureFor(TShapeType type, int w, int h, int penWidth);

class TShape : public TGraphicControl {
    Q_OBJECT
public:
    explicit TShape(QWidget *parent);

    TShapeType shape() const { return m_shape; }
    const TBrush &brush() const { return m_brush; }
    const TPen &pen() const { return m_pen; }

    void setShape(TShapeType shape);
    void setPen(const TPen &pen);
    void setBrushStyle(TBrushStyle style);
    void setBrushColor(TColor color);
    // The pen's width is a designed length.
    void setDesignScale(DesignScale scale);

    // Raises OnMouseDown as a press of that button at that point does.
    void MouseDown(TMouseButton button, TShiftState shift, QPoint at);

    TMouseEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void raiseMouseDown(QMouseEvent *event, TShiftState shift);

    TShapeType m_shape = TShapeType::stRectangle;
    TPen m_pen;
    TBrush m_brush;
    DesignScale m_designScale;
};
