// SPDX-License-Identifier: GPL-3.0-or-later
#include "tgroupbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Paints a group box: a filled background, a frame whose top edge runs through the middle of the
// caption's line, and the caption itself. The setters store their value and schedule a repaint;
// paintEvent then picks the themed or the etched frame by the style's name. Both take the
// caption's place from captionRect, so the gap in the frame and the text agree.
constexpr int CaptionLeft = 8;

// The desktop's own group box look exists where the style draws native
// themed frames; everywhere else the frame is the classic etched one.
bool VisualStylesActive(const QWidget *widget)
{
    return widget->style()->name() == QLatin1String("windowsvista");
}

// An outline `width` pixels wide along the outermost pixels of left .. right - 1
// and top .. bottom - 1.
void DrawOutline(QPainter &painter, int left, int top, int right, int bottom, int width,
                 const QColor &color)
{
    const QRect outer(left, top, right - left, bottom - top);
    QRegion band(outer);
    // Where the box is too small to have an inside, nothing is cut out and the whole box is
    // filled.
    band -= outer.adjusted(width, width, -width, -width);
    for (const QRect &part : band)
        painter.fillRect(part, color);
}

} // namespace

TGroupBox::TGroupBox(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TGroupBox::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TGroupBox::setColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TGroupBox::setGroupFont(const QFont &font)
{
    // Compared only once set: an equal font the group box merely inherits
    // would not stay when its parent's font changes.
    if (testAttribute(Qt::WA_SetFont) && font == this->font())
        return;
    setFont(font);
    update();
}

void TGroupBox::setDesignScale(DesignScale scale)
{
    if (scale == m_designScale)
        return;
    m_designScale = scale;
    update();
}

QRect TGroupBox::captionRect() const
{
    // Only the indent is scaled, 8 becoming 10 at 1.25; the text's size comes from the font. An
    // empty caption gives an empty rectangle, so the frame stays unbroken.
    const QFontMetrics metrics(font());
    const int left = qRound(CaptionLeft * m_designScale.windowPixels);
    return QRect(left, 0, metrics.horizontalAdvance(m_caption), metrics.height());
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorToQColor(m_color));
    const int th = QFontMetrics(font()).height();
    if (VisualStylesActive(this))
        drawThemedFrame(painter, th);
    else
        drawEtchedFrame(painter, th);
}

void TGroupBox::drawThemedFrame(QPainter &painter, int th)
{
    const QRect caption = captionRect();
    painter.save();
    // The clip keeps the frame off the caption's background, which paintEvent has already filled.
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(QPoint(0, th / 2), QPoint(width() - 1, height() - 1));
    frame.features = QStyleOptionFrame::None;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
    // The clip has to go before the text is drawn, as it shuts out exactly the caption's
    // rectangle.
    painter.restore();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}

// In device pixels, so that both lines of the etching stay whole pixels, side
// by side, at any pixel ratio.
void TGroupBox::drawEtchedFrame(QPainter &painter, int th)
{
    const qreal scale = DevicePixelsPerDesigned(this, m_designScale);
    const int line = DevicePixels(1, scale);
    const QRect box = DeviceBoxOf(painter, rect());
    // A text height of 13 at a ratio of 1.25 gives 16 device pixels, so middle is 8.
    const int middle = qRound(th * devicePixelRatioF()) / 2;
    painter.save();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.translate(box.topLeft());
    DrawOutline(painter, line, middle, box.width(), box.height(), line,
                ColorToQColor(clBtnHighlight));
    DrawOutline(painter, 0, middle - line, box.width() - line, box.height() - line, line,
                ColorToQColor(clBtnShadow));
    painter.restore();
    // Back in logical coordinates; the fill breaks the frame, which was drawn straight across.
    const QRect caption = captionRect();
    painter.fillRect(caption, ColorToQColor(m_color));
    painter.setPen(ColorToQColor(clWindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
