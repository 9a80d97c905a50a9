// SPDX-License-Identifier: GPL-3.0-or-later
#include "timage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace {

// From a ratio of 1.5 up, a picture at twice the resolution, reduced, is
// sharper than the designed one enlarged.
constexpr qreal SharpFrom = 1.5;

// The format is taken from the suffix alone: guessing it from the content
// would load every image format plugin there is. The picture is kept in the
// form painting uses, so no repaint converts it again.
QImage Decode(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TImage::TImage(QWidget *parent)
    : TGraphicControl(parent)
{
}

void TImage::loadPicture(const QString &path, const QString &path2x)
{
    m_picture = Decode(path);
    m_path2x = path2x;
    m_picture2x = QImage();
    decodeSharpIfShown();
    adjustBounds();
    update();
}

void TImage::setDesignScale(DesignScale scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    decodeSharpIfShown();
    adjustBounds();
    update();
}

// The sharper rendition is decoded only where a screen can show it.
void TImage::decodeSharpIfShown()
{
    if (m_picture2x.isNull() && !m_path2x.isEmpty()
        && qApp->devicePixelRatio() * m_scale.windowPixels >= SharpFrom)
        m_picture2x = Decode(m_path2x);
}

QSize TImage::naturalSize() const
{
    return (QSizeF(m_picture.size()) * m_scale.windowPixels).toSize();
}

void TImage::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    adjustBounds();
}

void TImage::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    update();
}

void TImage::adjustBounds()
{
    if (m_autoSize && !m_picture.isNull())
        resize(naturalSize());
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const qreal devicePixels = DevicePixelsPerDesigned(this, m_scale);
    const bool sharp = !m_picture2x.isNull() && devicePixels >= SharpFrom;
    const QImage &image = sharp ? m_picture2x : m_picture;
    const qreal imageScale = devicePixels * m_picture.width() / image.width();
    // Only a whole number of device pixels per picture pixel keeps the
    // picture's pixels square and even; any other ratio is filtered.
    if (!qFuzzyCompare(imageScale, std::round(imageScale)))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_transparent)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_picture.size()) * m_scale.windowPixels), image);
}
