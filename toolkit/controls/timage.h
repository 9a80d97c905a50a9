// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "devicepixels.h"
#include "tgraphiccontrol.h"

#include <QImage>

// A picture drawn at natural size from the control's top-left corner. With
// Transparent on, the picture's transparent pixels leave the parent showing.
class TImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent);

    // Decodes the picture once; a second rendition at twice the resolution,
    // when given, is drawn instead where a picture pixel takes 1.5 device
    // pixels or more (judged by the highest ratio of the screens there are
    // when the picture is loaded or scaled). A picture pixel is a designed
    // pixel.
    void loadPicture(const QString &path, const QString &path2x = {});

    const QImage &picture() const { return m_picture; }
    void setAutoSize(bool autoSize);
    void setTransparent(bool transparent);
    void setDesignScale(DesignScale scale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The picture's size in the window, at natural size scaled with the layout.
    QSize naturalSize() const;
    void adjustBounds();
    void decodeSharpIfShown();

    QImage m_picture;
    QString m_path2x;
    QImage m_picture2x;
    DesignScale m_scale;
    bool m_autoSize = false;
    bool m_transparent = false;
};
