// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scaling.h"
#include "storeddescription.h"
#include "toolkit/controls/devicepixels.h"
#include "toolkit/controls/formlayout.h"

class TForm;
class TGroupBox;
class TImage;
class TLabel;
class TShape;

// A form's stored description as its layout: the form and every control of
// it placed, sized and lettered for a logical density by the scaling rule.
// Only what the density decides changes: the controls keep their texts,
// colours and state. The description outlives the form.
class DescriptionLayout : public FormLayout {
public:
    DescriptionLayout(TForm &form, const StoredForm &description);

    void layOut(qreal logicalDensity) override;

private:
    template <class Stored>
    void layOutControl(const Stored &stored);
    void layOutControl(const StoredComponent &stored);

    void scaleForm();
    void scale(TLabel &label, const StoredLabel &stored);
    void scale(TShape &shape, const StoredShape &stored);
    void scale(TImage &image, const StoredImage &stored);
    void scale(TGroupBox &group, const StoredGroupBox &stored);
    template <class Control>
    void scale(Control &button, const StoredButtonOf<Control> &stored);

    QRect placed(const StoredBox &box) const;
    QFont fontOf(const StoredFont &stored) const;

    TForm &m_form;
    const StoredForm &m_description;
    qreal m_logicalDensity = 96.0;
    ScaleRule m_rule;
    DesignScale m_scale;
};
