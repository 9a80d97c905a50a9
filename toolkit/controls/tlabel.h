// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tgraphiccontrol.h"

#include <QPointer>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A caption drawn from the top of its box, clipped to it. A transparent label
// draws only its letters, so whatever lies below shows between them.
class TLabel : public TGraphicControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    void setAlignment(TAlignment alignment);
    void setWordWrap(bool wordWrap);
    void setAutoSize(bool autoSize);
    void setTransparent(bool transparent);
    void setLabelFont(const QFont &font);

    TAlignment alignment() const { return m_alignment; }
    bool wordWrap() const { return m_wordWrap; }

    // The size the caption takes in a font: its one line, or with word wrap
    // the lines it breaks into at the given width.
    QSize textSize(const QFont &font, int wrapWidth) const;

    // The control this label names for a screen reader, as a caption names
    // the field beside it; the label stays a text of its own.
    QWidget *focusControl() const { return m_focusControl; }
    void setFocusControl(QWidget *control) { m_focusControl = control; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textFlags() const;
    void adjustBounds();

    QString m_caption;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_wordWrap = false;
    bool m_autoSize = true;
    bool m_transparent = false;
    QPointer<QWidget> m_focusControl;
};
