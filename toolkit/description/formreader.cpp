// SPDX-License-Identifier: GPL-3.0-or-later
#include "formreader.h"

#include "descriptionlayout.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tform.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The one caller skips crDefault, so in practice this maps crHandPoint; any other value gives the
// arrow.
Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    return cursor == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

} // namespace

FormReader::FormReader(TForm &form)
    : m_form(form)
{
}

// The controls are laid out once all of them are there, as the scaling rule
// asks, and before OnCreate runs.
void FormReader::read(const StoredForm &description)
{
    m_form.setObjectName(QString::fromLatin1(description.name));
    m_form.setCaption(QString::fromUtf8(description.caption));
    m_form.setWindowKind(description.borderStyle, description.formStyle);
    // The stored position is passed on unscaled; the layout later scales the client size but not
    // this place.
    m_form.move(description.left, description.top);
    m_form.setColor(description.color);
    // The overload of create is picked by the record's type. List order matters: a record that
    // names a parent must come after that parent's record, and a later windowless sibling is
    // painted over an earlier one.
    for (const StoredObject &object : description.objects)
        std::visit([this](const auto &stored) { create(stored); }, object);
    // The layout keeps a reference to the description, not a copy, and finds each control again by
    // its stored name.
    m_form.setFormLayout(std::make_unique<DescriptionLayout>(m_form, description));
    if (description.onCreate)
        m_form.OnCreate = m_form.notifyHandler(description.onCreate);
}

// A null name means the form itself. An unknown name throws, which ends read with the controls
// made so far still on the form.
QWidget *FormReader::parentNamed(const char *name) const
{
    if (!name)
        return &m_form;
    if (QWidget *parent = m_form.FindComponent<QWidget>(name))
        return parent;
    throw std::invalid_argument(std::string("no parent named ") + name);
}

// Box and font are not set here: DescriptionLayout::scale takes them from the same record, and
// then restores the stored autoSize.
void FormReader::create(const StoredLabel &stored)
{
    auto *label = new TLabel(parentNamed(stored.parent));
    label->setObjectName(QString::fromLatin1(stored.name));
    // An auto-sized label measures itself once, when it is laid out.
    label->setAutoSize(false);
    label->setAlignment(stored.alignment);
    label->setWordWrap(stored.wordWrap);
    label->setTransparent(stored.transparent);
    label->setCaption(QString::fromUtf8(stored.caption));
}

void FormReader::create(const StoredShape &stored)
{
    auto *shape = new TShape(parentNamed(stored.parent));
    shape->setObjectName(QString::fromLatin1(stored.name));
    shape->setShape(stored.shape);
    // The width of 1 is a designed length, which the layout scales through setDesignScale.
    shape->setPen({stored.penColor, 1});
    // Only values that differ from the defaults are stored, colour before
    // style, so a clear brush is read as clear.
    if (stored.brushColor != clWhite)
        shape->setBrushColor(stored.brushColor);
    shape->setBrushStyle(stored.brushStyle);
    // With no cursor set, a Qt widget shows its parent's, so the default is left unset rather than
    // forced to an arrow.
    if (stored.cursor != TCursor::crDefault)
        shape->setCursor(CursorShapeOf(stored.cursor));
    if (stored.onMouseDown)
        shape->OnMouseDown = m_form.mouseHandler(stored.onMouseDown);
}

void FormReader::create(const StoredImage &stored)
{
    auto *image = new TImage(parentNamed(stored.parent));
    image->setObjectName(QString::fromLatin1(stored.name));
    image->setTransparent(stored.transparent);
    // Without a picture nothing is loaded, even if picture2x is given; a picture without a 2x
    // variant passes a null string for it.
    if (stored.picture)
        image->loadPicture(QString::fromLatin1(stored.picture),
                           stored.picture2x ? QString::fromLatin1(stored.picture2x) : QString());
}

void FormReader::create(const StoredGroupBox &stored)
{
    auto *group = new TGroupBox(parentNamed(stored.parent));
    group->setObjectName(QString::fromLatin1(stored.name));
    group->setColor(stored.color);
    group->setCaption(QString::fromUtf8(stored.caption));
}

// Control comes from the record's type, TSpeedButton or TButton, so both kinds share this body and
// need setText and OnClick.
template <class Control>
void FormReader::create(const StoredButtonOf<Control> &stored)
{
    auto *button = new Control(parentNamed(stored.parent));
    button->setObjectName(QString::fromLatin1(stored.name));
    button->setText(QString::fromUtf8(stored.caption));
    if (stored.onClick)
        button->OnClick = m_form.notifyHandler(stored.onClick);
}

// std::visit needs an overload for every alternative of StoredObject, so this one stays although
// it creates nothing.
void FormReader::create(const StoredComponent &)
{
}
