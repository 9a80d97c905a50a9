// SPDX-License-Identifier: GPL-3.0-or-later
#include "tlabel.h"

#include "colors.h"

#include <QFontMetrics>
#include <QPainter>

#include <climits>

TLabel::TLabel(QWidget *parent)
    : TGraphicControl(parent)
{
}

void TLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    adjustBounds();
    update();
}

void TLabel::setAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TLabel::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    adjustBounds();
    update();
}

void TLabel::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    adjustBounds();
}

void TLabel::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    update();
}

void TLabel::setLabelFont(const QFont &font)
{
    setFont(font);
    adjustBounds();
    update();
}

int TLabel::textFlags() const
{
    int flags = Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    switch (m_alignment) {
    case TAlignment::taLeftJustify: flags |= Qt::AlignLeft; break;
    case TAlignment::taRightJustify: flags |= Qt::AlignRight; break;
    case TAlignment::taCenter: flags |= Qt::AlignHCenter; break;
    }
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QSize TLabel::textSize(const QFont &font, int wrapWidth) const
{
    const QFontMetrics metrics(font);
    const QString text = m_caption.isEmpty() ? QStringLiteral(" ") : m_caption;
    const int room = m_wordWrap ? wrapWidth : INT_MAX / 2;
    return metrics.boundingRect(QRect(0, 0, room, INT_MAX / 2), textFlags(), text).size();
}

// Takes the size the caption needs: its one line, or with word wrap the lines
// it breaks into at the current width. The left edge stays, or the right edge
// for a right-aligned label.
void TLabel::adjustBounds()
{
    if (!m_autoSize)
        return;
    const QSize needed = textSize(font(), width());
    QRect box = geometry();
    if (m_alignment == TAlignment::taRightJustify)
        box.setLeft(box.right() + 1 - needed.width());
    box.setSize(needed);
    setGeometry(box);
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The window's labels keep the default colours: button face, window text.
    if (!m_transparent)
        painter.fillRect(rect(), ColorToQColor(clBtnFace));
    painter.setPen(ColorToQColor(clWindowText));
    painter.drawText(rect(), textFlags(), m_caption);
}
