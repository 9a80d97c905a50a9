#include "timage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

namespace {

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
    // The sharper rendition is decoded only where a screen can show it.
    if (!path2x.isEmpty() && qApp->devicePixelRatio() >= 2.0) {
        m_picture2x = Decode(path2x);
        m_picture2x.setDevicePixelRatio(2.0);
    }
    adjustBounds();
    update();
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
        resize(m_picture.size());
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sharp = !m_picture2x.isNull() && devicePixelRatioF() >= 2.0;
    const QImage &image = sharp ? m_picture2x : m_picture;
    if (!m_transparent)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), image);
}
