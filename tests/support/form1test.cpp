// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1test.h"

#include "expectedfill.h"
#include "paintcounter.h"

#include "drill/random.h"
#include "generated/designconstants.h"
#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/controls/colors.h"
#include "toolkit/application/tapplication.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"
#include "toolkit/controls/windowlesslist.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cstdint>
#include <optional>

namespace {

// Shared by the clock and the static helpers, and reset by init(), so that no test sees the deals
// of another.
int clockReads = 0;
std::optional<std::uint64_t> fixedReading;

// Each reading differs from the last unless fixedReading is set: the count rises first, so the
// first reading is 1001 and the second 1002. Fixed readings are counted as well, which keeps
// Deals() right.
bool CountingClock(std::uint64_t &count)
{
    ++clockReads;
    count = fixedReading ? *fixedReading : 1000 + std::uint64_t(clockReads);
    return true;
}

} // namespace

void Form1Test::init()
{
    clockReads = 0;
    fixedReading.reset();
    // The clock must be in place before CreateForm(), because creating the window already deals
    // once.
    drill::SetClockReadingsForTesting({&CountingClock, nullptr});
    Application->CreateForm(Form1);
    QVERIFY(Form1);
}

void Form1Test::cleanup()
{
    delete Form1;
    Form1 = nullptr;
    drill::SetClockReadingsForTesting({});
}

QRect Form1Test::CardBox(int card)
{
    // Cards are numbered from 1, row by row, so 1 is taken off before dividing. With 5 columns,
    // card 7 would give 6 / 5 = row 1 and 6 % 5 = column 1, both counted from 0.
    const int row = (card - 1) / design::CardColumns;
    const int column = (card - 1) % design::CardColumns;
    return QRect(design::CardLeft + design::CardColumnStep * column,
                 design::CardTop + design::CardRowStep * row, design::CardWidth, design::CardHeight);
}

TLabel *Form1Test::Number(int card)
{
    return Form1->Label(card);
}

TShape *Form1Test::Cover(int card)
{
    return Form1->Shape(card);
}

bool Form1Test::IsCovered(int card)
{
    const TShape *cover = Cover(card);
    return !Form1->board().read(card).revealed && cover->brush().style() == TBrushStyle::bsClear
        && cover->brush().color() == clWhite;
}

bool Form1Test::IsRevealed(int card)
{
    const CardReading reading = Form1->board().read(card);
    const TShape *cover = Cover(card);
    // TColor keeps red in its low byte, so the brush colour is converted before it is compared
    // with a QColor.
    return reading.revealed && cover->brush().style() == TBrushStyle::bsSolid
        && ColorToQColor(cover->brush().color()) == ExpectedFill(reading.number);
}

QStringList Form1Test::WindowlessNames(const QWidget *parent)
{
    QStringList names;
    for (const QWidget *control : WindowlessList::Of(parent))
        names.append(control->objectName());
    return names;
}

QStringList Form1Test::Captions()
{
    QStringList captions;
    for (int card = 1; card <= CardCount; ++card)
        captions.append(Number(card)->caption());
    return captions;
}

BoardState Form1Test::Board()
{
    // The names keep their list order, so two boards with the same controls stacked differently
    // compare unequal.
    BoardState state{WindowlessNames(Form1), {}, {}, Captions()};
    for (int card = 1; card <= CardCount; ++card) {
        state.coverStyles.append(Cover(card)->brush().style());
        state.coverColors.append(Cover(card)->brush().color());
    }
    return state;
}

int Form1Test::Deals()
{
    return clockReads;
}

void Form1Test::DealTheSameNumbersFromNowOn()
{
    // After one deal this fixes the reading at 1002, the value the next deal would have read
    // anyway. Deals after that one read 1002 again.
    fixedReading = 1000 + std::uint64_t(clockReads) + 1;
}

bool Form1Test::ShowForm()
{
    // The offscreen platform cannot raise a window, which Qt tries for a tool
    // window at its showing; that says nothing about the program.
    static const QtMessageHandler passOn = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // The handler is installed once, however often ShowForm() runs, since passOn is
            // static. That also lets the lambda use it without a capture.
            if (message != QLatin1String("This plugin does not support raise()"))
                passOn(type, context, message);
        });
    Form1->show();
    Form1->activateWindow();
    return QTest::qWaitForWindowActive(Form1);
}

// The task text lies apart from everything the tests change.
bool Form1Test::FlushRepaints()
{
    // The leading :: picks the free function, which the member of the same name would otherwise
    // hide.
    return ::FlushRepaints(Form1->L_tema);
}

QImage Form1Test::Rendered()
{
    return Form1->grab().toImage();
}

Qt::CursorShape Form1Test::PointerAt(const QPoint &point)
{
    QWidget *widget = Form1->childAt(point);
    if (!widget)
        widget = Form1;
    // Climbs to the nearest widget with a cursor of its own. The window ends the climb, so the
    // parent is not null here.
    while (!widget->isWindow() && !widget->testAttribute(Qt::WA_SetCursor))
        widget = widget->parentWidget();
    return widget->cursor().shape();
}
