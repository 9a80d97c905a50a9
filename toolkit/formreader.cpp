/*
 * Builds a form's controls from its stored description. read() sets up the form itself, then
 * visits the stored objects in order, and overload resolution picks the create() for each kind.
 * The widget-making overloads find their parent by name, set name and box through place(), and
 * then apply the other values. The constructor fixes the scale rule, pixel ratio and logical
 * density, so placed() and fontOf() treat every control alike. A parent has to be stored before
 * its children, because it is looked up among the controls already made.
 */
#include "formreader.h"

#include "tbutton.h"
#include "tform.h"
#include "tgroupbox.h"
#include "timage.h"
#include "tlabel.h"
#include "tshape.h"
#include "tspeedbutton.h"

#include <QScreen>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    return cursor == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// Logical density times pixel ratio gives device pixels per inch: 96 at a ratio of 2 is 192.
// Without a screen the designed 96 is used.
int DensityOf(const QScreen *screen)
{
    return screen ? qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 96;
}

} // namespace

FormReader::FormReader(TForm &form)
    : m_form(form)
{
    const QScreen *screen = form.screen();
    m_rule = ScaleRule(WindowTextHeightAt(DensityOf(screen)));
    if (screen) {
        m_pixelRatio = screen->devicePixelRatio();
        m_logicalDpi = screen->logicalDotsPerInch();
    }
}

void FormReader::read(const StoredForm &description)
{
    m_form.setObjectName(QString::fromLatin1(description.name));
    m_form.setCaption(QString::fromUtf8(description.caption));
    m_form.setWindowKind(description.borderStyle, description.formStyle);
    // The position is taken as stored; only the client size goes through placed().
    m_form.move(description.left, description.top);
    const QRect client = placed({0, 0, description.clientWidth, description.clientHeight});
    m_form.setClientSize(client.width(), client.height());
    m_form.setColor(description.color);
    m_form.setFont(fontOf(description.font));
    // Stored order is creation order, so it also decides how siblings stack at first and which
    // parents can already be found.
    for (const StoredObject &object : description.objects)
        std::visit([this](const auto &stored) { create(stored); }, object);
    // The handler is only bound here. TForm::DoCreate() runs it later, when the controls it may
    // look for exist.
    if (description.onCreate)
        m_form.OnCreate = m_form.NotifyHandler(description.onCreate);
}

// The rule scales in device pixels; Qt then divides by the screen's pixel
// ratio, so where the ratio already is the rule's factor nothing is scaled
// twice.
QRect FormReader::placed(const StoredBox &box) const
{
    const QRect stored(box.left, box.top, box.width, box.height);
    if (!m_rule.scales())
        return stored;
    const QRect device = m_rule.scaleBox(stored);
    // Edges are rounded, not sizes, so boxes that touch in device pixels still touch in logical
    // ones. At a ratio of 2, a box from 3 to 8 becomes 2 to 4, and a neighbour starting at 8 also
    // starts at 4.
    const auto logical = [this](int edge) { return qRound(edge / m_pixelRatio); };
    const int left = logical(device.left());
    const int top = logical(device.top());
    return QRect(left, top, logical(device.left() + device.width()) - left,
                 logical(device.top() + device.height()) - top);
}

QFont FormReader::fontOf(const TFontSpec &stored) const
{
    QFont font = MakeFont(stored);
    if (m_rule.scales()) {
        // The pixel height becomes whole points first, since the rule scales points: 11 * 72 / 96
        // is 8.25, so 8.
        const int points = m_rule.scaleFontPoints(MulDiv(std::abs(stored.height), 72, 96));
        // Points go back to logical pixels, so 12 points at 96 per inch are 16 pixels. The floor
        // of 1 is there because Qt rejects a pixel size of zero or less.
        font.setPixelSize(std::max(1, qRound(points * m_logicalDpi / 72.0)));
    }
    return font;
}

// A null name means the form itself. An unknown name throws and ends the whole read, leaving the
// controls made so far on the form.
QWidget *FormReader::parentNamed(const char *name) const
{
    if (!name)
        return &m_form;
    if (QWidget *parent = m_form.FindComponent<QWidget>(name))
        return parent;
    throw std::invalid_argument(std::string("no parent named ") + name);
}

void FormReader::place(QWidget *control, const char *name, const StoredBox &box)
{
    // This object name is what parentNamed() and the form's FindComponent() search for later.
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(placed(box));
}

void FormReader::create(const StoredLabel &stored)
{
    auto *label = new TLabel(parentNamed(stored.parent));
    // An auto-sized label measures itself once, when all its values are read.
    label->setAutoSize(false);
    place(label, stored.name, stored.box);
    label->setLabelFont(fontOf(stored.font));
    label->setAlignment(stored.alignment);
    label->setWordWrap(stored.wordWrap);
    label->setTransparent(stored.transparent);
    label->setCaption(QString::fromUtf8(stored.caption));
    label->setAutoSize(stored.autoSize);
}

void FormReader::create(const StoredShape &stored)
{
    auto *shape = new TShape(parentNamed(stored.parent));
    place(shape, stored.name, stored.box);
    shape->setShape(stored.shape);
    shape->setPen({stored.penColor, 1});
    // Only values that differ from the defaults are stored, colour before
    // style, so a clear brush is read as clear.
    if (stored.brushColor != clWhite)
        shape->setBrushColor(stored.brushColor);
    shape->setBrushStyle(stored.brushStyle);
    if (stored.cursor != TCursor::crDefault)
        shape->setCursor(CursorShapeOf(stored.cursor));
    // Without a stored name OnMouseDown stays unset, and the shape then passes presses on to its
    // parent.
    if (stored.onMouseDown)
        shape->OnMouseDown = m_form.MouseHandler(stored.onMouseDown);
}

void FormReader::create(const StoredImage &stored)
{
    auto *image = new TImage(parentNamed(stored.parent));
    place(image, stored.name, stored.box);
    image->setTransparent(stored.transparent);
    // Set before the picture is loaded, so that loadPicture() resizes an auto-sized image from its
    // stored box to the picture's own size.
    image->setAutoSize(stored.autoSize);
    if (stored.picture)
        image->loadPicture(QString::fromLatin1(stored.picture),
                           stored.picture2x ? QString::fromLatin1(stored.picture2x) : QString());
}

void FormReader::create(const StoredGroupBox &stored)
{
    auto *group = new TGroupBox(parentNamed(stored.parent));
    place(group, stored.name, stored.box);
    group->setColor(stored.color);
    group->setGroupFont(fontOf(stored.font));
    group->setCaption(QString::fromUtf8(stored.caption));
}

// One body serves each button kind, as the stored type carries the control class to construct.
template <class Control>
void FormReader::create(const StoredButtonOf<Control> &stored)
{
    auto *button = new Control(parentNamed(stored.parent));
    place(button, stored.name, stored.box);
    button->setFont(fontOf(stored.font));
    button->setText(QString::fromUtf8(stored.caption));
    if (stored.onClick)
        button->OnClick = m_form.NotifyHandler(stored.onClick);
}

// Makes no widget. The overload exists because std::visit in read() needs a create() for every
// kind the description can hold.
void FormReader::create(const StoredComponent &)
{
}
