// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptionlayout.h"

#include "fonts.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tform.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cstdlib>

namespace {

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

int WidestCaption(const QFont &font, std::span<const char *const> captions)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const char *caption : captions)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(caption)));
    return widest;
}

// An auto-sized label's stored size is the one its text took in the designed
// font; in any other it keeps to that box, and to its line breaks.
QFont FittedToBox(const TLabel &label, const QRect &box)
{
    const QFont font = label.font();
    const QFontMetrics metrics(font);
    const int lines = std::max(1, box.height() / metrics.height());
    return NarrowedToFit(
        font,
        [&label, box](const QFont &candidate) {
            const QSize needed = label.textSize(candidate, box.width());
            return needed.width() <= box.width() && needed.height() <= box.height();
        },
        StretchEstimate(lines * box.width(), metrics.horizontalAdvance(label.caption())));
}

// A label whose captions come while the window runs keeps to its box with
// the widest of them.
QFont FittedToCaptions(const QFont &font, int room, std::span<const char *const> captions)
{
    return NarrowedToFit(
        font,
        [room, captions](const QFont &candidate) { return WidestCaption(candidate, captions) <= room; },
        StretchEstimate(room, WidestCaption(font, captions)));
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

DescriptionLayout::DescriptionLayout(TForm &form, const StoredForm &description)
    : m_form(form)
    , m_description(description)
{
}

void DescriptionLayout::layOut(qreal logicalDensity)
{
    m_logicalDensity = logicalDensity;
    m_rule = ScaleRule(WindowTextHeightAt(qRound(m_logicalDensity)));
    m_scale.windowPixels = qreal(m_rule.textHeight()) / ScaleRule::DesignedTextHeight;
    scaleForm();
    for (const StoredObject &object : m_description.objects)
        std::visit([this](const auto &stored) { layOutControl(stored); }, object);
}

template <class Stored>
void DescriptionLayout::layOutControl(const Stored &stored)
{
    using Control = typename ControlOf<Stored>::type;
    if (auto *control = m_form.FindComponent<Control>(stored.name))
        scale(*control, stored);
}

void DescriptionLayout::layOutControl(const StoredComponent &)
{
}

void DescriptionLayout::scaleForm()
{
    const QRect client = placed({0, 0, m_description.clientWidth, m_description.clientHeight});
    m_form.setClientSize(client.width(), client.height());
    m_form.setFont(fontOf(m_description.font));
}

// Qt splits a screen's density into a pixel ratio, by which it scales every
// window itself, fonts included, and a logical density for the rest: 96 on
// every desktop unless the user turns Qt's scaling off or has it rounded. The
// window is laid out in logical pixels, so the rule scales only for what the
// ratio leaves: everything is scaled once, and at a ratio of 1.25 the window
// is 1.25 times the designed one, its fonts at the device size that makes.
QRect DescriptionLayout::placed(const StoredBox &box) const
{
    return m_rule.scaleBox(QRect(box.left, box.top, box.width, box.height));
}

// The rule's points are points at 96 per inch; Qt converts a point size at
// the logical density, so the font is asked for in those.
QFont DescriptionLayout::fontOf(const StoredFont &stored) const
{
    QFont font = MakeFont(stored);
    if (m_rule.scales()) {
        const int points = m_rule.scale(MulDiv(std::abs(stored.height), 72, 96));
        font.setPointSizeF(std::max(1, points) * 96.0 / m_logicalDensity);
    }
    return font;
}

void DescriptionLayout::scale(TLabel &label, const StoredLabel &stored)
{
    label.setAutoSize(false);
    const QRect box = placed(stored.box);
    label.setGeometry(box);
    label.setLabelFont(fontOf(stored.font));
    if (stored.autoSize)
        label.setLabelFont(FittedToBox(label, box));
    else if (!stored.captionsToHold.empty())
        label.setLabelFont(FittedToCaptions(label.font(), box.width(), stored.captionsToHold));
    label.setAutoSize(stored.autoSize);
}

void DescriptionLayout::scale(TShape &shape, const StoredShape &stored)
{
    shape.setGeometry(placed(stored.box));
    shape.setDesignScale(m_scale);
}

void DescriptionLayout::scale(TImage &image, const StoredImage &stored)
{
    image.setGeometry(placed(stored.box));
    image.setAutoSize(stored.autoSize);
    image.setDesignScale(m_scale);
}

void DescriptionLayout::scale(TGroupBox &group, const StoredGroupBox &stored)
{
    group.setGeometry(placed(stored.box));
    group.setDesignScale(m_scale);
    group.setGroupFont(fontOf(stored.font));
}

template <class Control>
void DescriptionLayout::scale(Control &button, const StoredButtonOf<Control> &stored)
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
