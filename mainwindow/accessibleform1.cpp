// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleform1.h"

#include "tform1.h"
#include "drill/numberpool.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

// Gives a screen reader the window's controls in the order they are read, fetched from the form on
// each call.
AccessibleForm1::AccessibleForm1(TForm1 *form)
    : AccessibleReadingOrder(form, QAccessible::Window)
{
}

QList<QWidget *> AccessibleForm1::readingOrder() const
{
    const auto *form = static_cast<const TForm1 *>(widget());
    QList<QWidget *> order{form->L_tema, form->Image1};
    // A card is represented by its cover, ShapeN, so its number label is not listed as an item of
    // its own.
    for (int number = 1; number <= drill::CardCount; ++number)
        order.append(form->Shape(number));
    // Each swatch stands left of its word.
    order.append({form->Shape(16), form->Label(16), form->Shape(17), form->Label(17)});
    order.append(form->GroupBox1);
    return order;
}
