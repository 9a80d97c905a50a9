// SPDX-License-Identifier: GPL-3.0-or-later
#include "formreader.h"

#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tform.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    return cursor == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// The stretch that would bring a text of this width into the room, if its
// letters narrowed in proportion.
int StretchEstimate(int room, int width)
{
    return width > 0 ? 100 * room / width : 100;
}

// Where a push button's style puts its caption.
int CaptionRoom(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(QPoint(), button.size());
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

template <class Stored>
struct ControlOf;
template <>
struct ControlOf<StoredLabel> {
    using type = TLabel;
};
template <>
struct ControlOf<StoredShape> {
    using type = TShape;
};
template <>
struct ControlOf<StoredImage> {
    using type = TImage;
};
template <>
struct ControlOf<StoredGroupBox> {
    using type = TGroupBox;
};
template <class Control>
struct ControlOf<StoredButtonOf<Control>> {
    using type = Control;
};

} // namespace

FormReader::FormReader(TForm &form)
    : m_form(form)
{
    if (const QScreen *screen = form.screen())
        m_logicalDensity = screen->logicalDotsPerInch();
    m_rule = ScaleRule(WindowTextHeightAt(qRound(m_logicalDensity)));
    m_scale.windowPixels = qreal(m_rule.textHeight()) / ScaleRule::DesignedTextHeight;
}

void FormReader::read(const StoredForm &description)
{
    m_form.setObjectName(QString::fromLatin1(description.name));
    m_form.setCaption(QString::fromUtf8(description.caption));
    m_form.setWindowKind(description.borderStyle, description.formStyle);
    m_form.move(description.left, description.top);
    m_form.setColor(description.color);
    scaleForm(description);
    for (const StoredObject &object : description.objects)
        std::visit([this](const auto &stored) { create(stored); }, object);
    if (description.onCreate)
        m_form.OnCreate = m_form.NotifyHandler(description.onCreate);
}

// Only what the density decides changes: the controls keep their texts,
// colours and state.
void FormReader::rescale(const StoredForm &description)
{
    scaleForm(description);
    for (const StoredObject &object : description.objects)
        std::visit([this](const auto &stored) { rescale(stored); }, object);
}

template <class Stored>
void FormReader::rescale(const Stored &stored)
{
    using Control = typename ControlOf<Stored>::type;
    if (auto *control = m_form.FindComponent<Control>(stored.name))
        scale(*control, stored);
}

void FormReader::rescale(const StoredComponent &)
{
}

void FormReader::scaleForm(const StoredForm &description)
{
    m_form.setLayoutDensity(m_logicalDensity);
    const QRect client = placed({0, 0, description.clientWidth, description.clientHeight});
    m_form.setClientSize(client.width(), client.height());
    m_form.setFont(fontOf(description.font));
}

// Qt splits a screen's density into a pixel ratio, by which it scales every
// window itself, fonts included, and a logical density for the rest: 96 on
// every desktop unless the user turns Qt's scaling off or has it rounded. The
// window is laid out in logical pixels, so the rule scales only for what the
// ratio leaves: everything is scaled once, and at a ratio of 1.25 the window
// is 1.25 times the designed one, its fonts at the device size that makes.
QRect FormReader::placed(const StoredBox &box) const
{
    return m_rule.scaleBox(QRect(box.left, box.top, box.width, box.height));
}

// The rule's points are points at 96 per inch; Qt converts a point size at
// the logical density, so the font is asked for in those.
QFont FormReader::fontOf(const StoredFont &stored) const
{
    QFont font = MakeFont(stored);
    if (m_rule.scales()) {
        const int points = m_rule.scale(MulDiv(std::abs(stored.height), 72, 96));
        font.setPointSizeF(std::max(1, points) * 96.0 / m_logicalDensity);
    }
    return font;
}

QWidget *FormReader::parentNamed(const char *name) const
{
    if (!name)
        return &m_form;
    if (QWidget *parent = m_form.FindComponent<QWidget>(name))
        return parent;
    throw std::invalid_argument(std::string("no parent named ") + name);
}

void FormReader::create(const StoredLabel &stored)
{
    auto *label = new TLabel(parentNamed(stored.parent));
    label->setObjectName(QString::fromLatin1(stored.name));
    // An auto-sized label measures itself once, when all its values are read.
    label->setAutoSize(false);
    label->setAlignment(stored.alignment);
    label->setWordWrap(stored.wordWrap);
    label->setTransparent(stored.transparent);
    label->setCaption(QString::fromUtf8(stored.caption));
    scale(*label, stored);
}

void FormReader::scale(TLabel &label, const StoredLabel &stored)
{
    label.setAutoSize(false);
    const QRect box = placed(stored.box);
    label.setGeometry(box);
    label.setLabelFont(fontOf(stored.font));
    if (stored.autoSize) {
        // The stored size is the one the text took in the designed font;
        // in any other it keeps to that box, and to its line breaks.
        const QFont font = label.font();
        const QFontMetrics metrics(font);
        const int lines = std::max(1, box.height() / metrics.height());
        label.setLabelFont(NarrowedToFit(
            font,
            [&label, box](const QFont &candidate) {
                const QSize needed = label.textSize(candidate, box.width());
                return needed.width() <= box.width() && needed.height() <= box.height();
            },
            StretchEstimate(lines * box.width(), metrics.horizontalAdvance(label.caption()))));
    }
    label.setAutoSize(stored.autoSize);
}

void FormReader::create(const StoredShape &stored)
{
    auto *shape = new TShape(parentNamed(stored.parent));
    shape->setObjectName(QString::fromLatin1(stored.name));
    scale(*shape, stored);
    shape->setShape(stored.shape);
    shape->setPen({stored.penColor, 1});
    // Only values that differ from the defaults are stored, colour before
    // style, so a clear brush is read as clear.
    if (stored.brushColor != clWhite)
        shape->setBrushColor(stored.brushColor);
    shape->setBrushStyle(stored.brushStyle);
    if (stored.cursor != TCursor::crDefault)
        shape->setCursor(CursorShapeOf(stored.cursor));
    if (stored.onMouseDown)
        shape->OnMouseDown = m_form.MouseHandler(stored.onMouseDown);
}

void FormReader::scale(TShape &shape, const StoredShape &stored)
{
    shape.setGeometry(placed(stored.box));
    shape.setDesignScale(m_scale);
}

void FormReader::create(const StoredImage &stored)
{
    auto *image = new TImage(parentNamed(stored.parent));
    image->setObjectName(QString::fromLatin1(stored.name));
    image->setTransparent(stored.transparent);
    scale(*image, stored);
}

void FormReader::scale(TImage &image, const StoredImage &stored)
{
    image.setGeometry(placed(stored.box));
    image.setAutoSize(stored.autoSize);
    if (stored.picture)
        image.loadPicture(QString::fromLatin1(stored.picture),
                          stored.picture2x ? QString::fromLatin1(stored.picture2x) : QString(),
                          m_scale);
}

void FormReader::create(const StoredGroupBox &stored)
{
    auto *group = new TGroupBox(parentNamed(stored.parent));
    group->setObjectName(QString::fromLatin1(stored.name));
    group->setColor(stored.color);
    scale(*group, stored);
    group->setCaption(QString::fromUtf8(stored.caption));
}

void FormReader::scale(TGroupBox &group, const StoredGroupBox &stored)
{
    group.setGeometry(placed(stored.box));
    group.setDesignScale(m_scale);
    group.setGroupFont(fontOf(stored.font));
}

template <class Control>
void FormReader::create(const StoredButtonOf<Control> &stored)
{
    auto *button = new Control(parentNamed(stored.parent));
    button->setObjectName(QString::fromLatin1(stored.name));
    button->setText(QString::fromUtf8(stored.caption));
    scale(*button, stored);
    if (stored.onClick)
        button->OnClick = m_form.NotifyHandler(stored.onClick);
}

template <class Control>
void FormReader::scale(Control &button, const StoredButtonOf<Control> &stored)
{
    button.setGeometry(placed(stored.box));
    const QFont font = fontOf(stored.font);
    const int room = CaptionRoom(button);
    button.setFont(NarrowedToFit(
        font,
        [&button, room](const QFont &candidate) {
            return QFontMetrics(candidate).horizontalAdvance(button.text()) <= room;
        },
        StretchEstimate(room, QFontMetrics(font).horizontalAdvance(button.text()))));
}

void FormReader::create(const StoredComponent &)
{
}
