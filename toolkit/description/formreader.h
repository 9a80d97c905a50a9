// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scaling.h"
#include "storeddescription.h"
#include "toolkit/controls/devicepixels.h"

class TForm;
class TGroupBox;
class TImage;
class TLabel;
class TShape;
class QWidget;

// Builds a form and its controls from the form's stored description, in
// creation order, scaled to the logical pixel density of the form's screen.
// The form's maker reads the description into it, and scales the form by it
// again when the form comes onto a screen of another density; the form itself
// knows nothing of it.
class FormReader {
public:
    explicit FormReader(TForm &form);

    void read(const StoredForm &description);
    void rescale(const StoredForm &description);

private:
    void create(const StoredLabel &stored);
    void create(const StoredShape &stored);
    void create(const StoredImage &stored);
    void create(const StoredGroupBox &stored);
    template <class Control>
    void create(const StoredButtonOf<Control> &stored);
    void create(const StoredComponent &stored);

    template <class Stored>
    void rescale(const Stored &stored);
    void rescale(const StoredComponent &stored);

    void scaleForm(const StoredForm &description);
    void scale(TLabel &label, const StoredLabel &stored);
    void scale(TShape &shape, const StoredShape &stored);
    void scale(TImage &image, const StoredImage &stored);
    void scale(TGroupBox &group, const StoredGroupBox &stored);
    template <class Control>
    void scale(Control &button, const StoredButtonOf<Control> &stored);

    QWidget *parentNamed(const char *name) const;
    QRect placed(const StoredBox &box) const;
    QFont fontOf(const StoredFont &stored) const;

    TForm &m_form;
    ScaleRule m_rule;
    DesignScale m_scale;
    qreal m_logicalDensity = 96.0;
};
