#pragma once

#include "tgraphiccontrol.h"

#include <QImage>

// A picture drawn at natural size from the control's top-left corner. With
// Transparent on, the picture's transparent pixels leave the parent showing.
class TImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent);

    // Decodes the picture once; a second rendition at twice the resolution,
    // when given, is drawn instead on screens with a pixel ratio of 2 or more
    // (the highest ratio of the screens there are when the picture is loaded).
    void loadPicture(const QString &path, const QString &path2x = {});

    const QImage &picture() const { return m_picture; }
    void setAutoSize(bool autoSize);
    void setTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void adjustBounds();

    QImage m_picture;
    QImage m_picture2x;
    bool m_autoSize = false;
    bool m_transparent = false;
};
