// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storeddescription.h"

class TForm;
class QWidget;

// Builds a form and its controls from the form's stored description, in
// creation order, then hands the form the description as its layout
// (`DescriptionLayout`), by which the form lays itself out for its screen's
// density, at once and whenever that density changes.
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

    TForm &m_form;
};
