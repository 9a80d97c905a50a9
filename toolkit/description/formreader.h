// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scaling.h"
#include "storeddescription.h"
#include "toolkit/controls/devicepixels.h"

class TForm;
class QWidget;

// Builds a form and its controls from the form's stored description, in
// creation order, scaled to the screen's logical pixel density. The form's
// maker reads the description into it; the form itself knows nothing of it.
class FormReader {
public:
    explicit FormReader(TForm &form);

    void read(const StoredForm &description);

private:
    void create(const StoredLabel &stored);
    void create(const StoredShape &stored);
    void create(const StoredImage &stored);
    void create(const StoredGroupBox &stored);
    template <class Control>
    void create(const StoredButtonOf<Control> &stored);
    void create(const StoredComponent &stored);

    QWidget *parentNamed(const char *name) const;
    QRect placed(const StoredBox &box) const;
    QFont fontOf(const StoredFont &stored) const;
    void place(QWidget *control, const char *name, const StoredBox &box);

    TForm &m_form;
    ScaleRule m_rule;
    DesignScale m_scale;
    qreal m_logicalDensity = 96.0;
};
