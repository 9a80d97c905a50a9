// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include "accessibility/form1accessibility.h"
#include "form1description.h"
#include "unit1.h"
#include "drill/deal.h"
#include "drill/numberpool.h"
#include "drill/verdict.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/controls/timage.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/tspeedbutton.h"
#include "toolkit/controls/windowlesslist.h"
#include "toolkit/description/formreader.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace {

using NotifyMember = void (TForm1::*)(QObject *);
using MouseMember = void (TForm1::*)(QObject *, TMouseButton, TShiftState, int, int);

// The legend: each word with the swatch beside it and the colour the swatch
// shows. Read as its words alone, in this order; painted last at creation.
struct LegendEntry {
    int word;   // LabelN
    int swatch; // ShapeN
    TColor color;
};
constexpr LegendEntry Legend[] = {
    {16, 16, drill::DivisibleColor},
    {17, 17, drill::NotDivisibleColor},
};

// Keys are the handler names as the stored description spells them. A new onClick or onCreate name
// there needs a row here.
constexpr std::pair<std::string_view, NotifyMember> NotifyHandlers[] = {
    {"FormCreate", &TForm1::FormCreate},
    {"SpeedButton2Click", &TForm1::SpeedButton2Click},
    {"B1Click", &TForm1::B1Click},
};

// One row for each card. The handlers ignore the mouse button and position and differ only in the
// card number they pass to RevealCard.
constexpr std::pair<std::string_view, MouseMember> MouseHandlers[] = {
    {"Shape1MouseDown", &TForm1::Shape1MouseDown},   {"Shape2MouseDown", &TForm1::Shape2MouseDown},
    {"Shape3MouseDown", &TForm1::Shape3MouseDown},   {"Shape4MouseDown", &TForm1::Shape4MouseDown},
    {"Shape5MouseDown", &TForm1::Shape5MouseDown},   {"Shape6MouseDown", &TForm1::Shape6MouseDown},
    {"Shape7MouseDown", &TForm1::Shape7MouseDown},   {"Shape8MouseDown", &TForm1::Shape8MouseDown},
    {"Shape9MouseDown", &TForm1::Shape9MouseDown},   {"Shape10MouseDown", &TForm1::Shape10MouseDown},
    {"Shape11MouseDown", &TForm1::Shape11MouseDown}, {"Shape12MouseDown", &TForm1::Shape12MouseDown},
    {"Shape13MouseDown", &TForm1::Shape13MouseDown}, {"Shape14MouseDown", &TForm1::Shape14MouseDown},
    {"Shape15MouseDown", &TForm1::Shape15MouseDown},
};

// Looks a name up by a linear scan, case-sensitively. A null member pointer means the name is not
// in the table, and both callers test for it before binding.
template <class Member, std::size_t N>
Member Find(const std::pair<std::string_view, Member> (&table)[N], std::string_view name)
{
    for (const auto &[handlerName, member] : table) {
        if (handlerName == name)
            return member;
    }
    return nullptr;
}

} // namespace

TForm1::TForm1()
{
    InstallForm1Accessibility();
    FormReader(*this).read(Form1Description);
    bindControls();
    m_announcer = MakeBoardAnnouncer(this, m_board);
    m_board.setListener(m_announcer.get());
}

// Whoever destroys the window, the run's end or a test, Form1 never points at
// a destroyed one.
TForm1::~TForm1()
{
    // The comparison leaves Form1 alone when it already points at another window.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::bindControls()
{
    L_tema = FindComponent<TLabel>("L_tema");
    Image1 = FindComponent<TImage>("Image1");
    GroupBox1 = FindComponent<TGroupBox>("GroupBox1");
    SpeedButton2 = FindComponent<TSpeedButton>("SpeedButton2");
    B1 = FindComponent<TButton>("B1");
    for (int number = 1; number <= int(m_labels.size()); ++number) {
        m_labels[number - 1] = findChild<TLabel *>(QStringLiteral("Label%1").arg(number));
        m_shapes[number - 1] = findChild<TShape *>(QStringLiteral("Shape%1").arg(number));
    }
    Board::Cards cards;
    for (int card = 1; card <= drill::CardCount; ++card)
        cards[card - 1] = {Label(card), Shape(card)};
    m_board = Board(cards);
    // The owl has no text of its own.
    Image1->setAccessibleName(QStringLiteral("сова"));
}

QList<QWidget *> TForm1::readingOrder() const
{
    QList<QWidget *> order{L_tema, Image1};
    for (int card = 1; card <= drill::CardCount; ++card)
        order.append(Shape(card));
    // The legend is read as its words: a swatch has no word of its own, and
    // named after its word it would be read as a word again.
    for (const LegendEntry &entry : Legend)
        order.append(Label(entry.word));
    order.append(GroupBox1);
    return order;
}

TNotifyEvent TForm1::notifyHandler(std::string_view name)
{
    if (const NotifyMember member = Find(NotifyHandlers, name))
        return [this, member](QObject *sender) { (this->*member)(sender); };
    return TForm::notifyHandler(name);
}

TMouseEvent TForm1::mouseHandler(std::string_view name)
{
    if (const MouseMember member = Find(MouseHandlers, name)) {
        return [this, member](QObject *sender, TMouseButton button, TShiftState shift, int x, int y) {
            (this->*member)(sender, button, shift, x, y);
        };
    }
    return TForm::mouseHandler(name);
}

void TForm1::FormCreate(QObject *)
{
    setTop(40);
    setLeft(120);
    Form1->setDoubleBuffered(true);
    B1->Click();
    for (const LegendEntry &entry : Legend)
        Shape(entry.swatch)->setBrushColor(entry.color);
}

void TForm1::SpeedButton2Click(QObject *)
{
    close();
}

void TForm1::B1Click(QObject *)
{
    const Board::BeforeDeal before = m_board.noteBeforeDeal();
    for (int number = 1; number <= drill::CardCount; ++number) {
        TShape *cover = Shape(number);
        cover->setBrushStyle(TBrushStyle::bsClear);
        WindowlessList::BringToFront(cover);
    }
    const drill::Deal numbers = drill::DealNumbers();
    for (int number = 1; number <= drill::CardCount; ++number)
        Label(number)->setCaption(QString::fromLatin1(numbers[number - 1]));
    // The first deal is made before the window is shown: the learner hears
    // the task with it.
    m_board.recordDeal(before, isVisible() ? QString() : L_tema->caption());
}

void TForm1::revealCard(int card)
{
    TShape *cover = m_board.card(card).cover;
    WindowlessList::SendToBack(cover);
    const TColor color = drill::VerdictColor(m_board.card(card).number->caption().toStdString());
    cover->setBrushColor(color);
    // The one decision on the press; the board records it and tells the rest.
    m_board.recordReveal(card, color == drill::DivisibleColor);
}
