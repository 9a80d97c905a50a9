/*
 * Paints a group box as a filled background, a frame whose top edge runs through the middle of the
 * caption line, and the caption in a gap in that edge. paintEvent() fills the background and picks
 * the themed or the etched frame by the active style. Both take the gap from captionRect(), so
 * text and gap stay aligned. The setters store their value and ask for a repaint.
 */
#include "tgroupbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int CaptionLeft = 8;

// The desktop's own group box look exists where the style draws native
// themed frames; everywhere else the frame is the classic etched one.
bool VisualStylesActive(const QWidget *widget)
{
    return widget->style()->name() == QLatin1String("windowsvista");
}

// A 1-pixel outline along the outermost pixels of left .. right - 1 and
// top .. bottom - 1; Qt strokes a QRect one pixel wider than its size.
void DrawOutline(QPainter &painter, int left, int top, int right, int bottom, const QColor &color)
{
    // The size is reduced by one to make up for that extra pixel: left 0 and right 10 give a width
    // of 9, which strokes columns 0 to 9.
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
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
    m_color = color;
    update();
}

void TGroupBox::setGroupFont(const QFont &font)
{
    setFont(font);
    update();
}

// The caption's box in the control's coordinates, measured with the current font. An empty caption
// has no width, so the frame's top edge stays unbroken.
QRect TGroupBox::captionRect() const
{
    const QFontMetrics metrics(font());
    return QRect(CaptionLeft, 0, metrics.horizontalAdvance(m_caption), metrics.height());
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
    // The caption's box is clipped out, so the style's frame leaves the background showing behind
    // the text. The clip has to be restored before the text is drawn, or the text would be cut
    // away too.
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // Built from two corner points, which QRect counts as inside, hence the - 1 on both.
    frame.rect = QRect(QPoint(0, th / 2), QPoint(width() - 1, height() - 1));
    frame.features = QStyleOptionFrame::None;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
    painter.restore();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}

void TGroupBox::drawEtchedFrame(QPainter &painter, int th)
{
    // Two outlines one pixel apart give the etched look. With a text height of 13 the highlight's
    // top is row 6 and the shadow's is row 5. The shadow is drawn second, so it wins where they
    // cross.
    DrawOutline(painter, 1, th / 2, width(), height(), ColorToQColor(clBtnHighlight));
    DrawOutline(painter, 0, th / 2 - 1, width() - 1, height() - 1, ColorToQColor(clBtnShadow));
    const QRect caption = captionRect();
    // Here the gap is made by painting over both lines, so this has to come after the outlines and
    // before the text.
    painter.fillRect(caption, ColorToQColor(m_color));
    painter.setPen(ColorToQColor(clWindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
