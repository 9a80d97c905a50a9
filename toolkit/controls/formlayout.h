// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// How a form's controls are placed, sized and lettered at a screen's logical
// density. Whoever builds the controls (the reader of the form's description)
// makes it; the form owns it and lays itself out by it, at its start and
// whenever it comes onto a screen of another density.
class FormLayout {
public:
    virtual ~FormLayout() = default;

    virtual void layOut(qreal logicalDensity) = 0;
};
