// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colors.h"
#include "devicepixels.h"

#include <QWidget>

// A captioned frame that is a child window of its own: it paints its frame
// and caption, then the windowless controls it holds paint over it.
class TGroupBox : public QWidget {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget *parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setColor(TColor color);
    void setGroupFont(const QFont &font);
    // The caption's indent and the frame's lines are designed lengths.
    void setDesignScale(DesignScale scale);

    // Where the caption stands; the frame is broken behind it.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawThemedFrame(QPainter &painter, int th);
    void drawEtchedFrame(QPainter &painter, int th);

    QString m_caption;
    TColor m_color = clBtnFace;
    DesignScale m_designScale;
};
