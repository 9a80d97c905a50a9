// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardinvariants.h"

#include "drill/numberpool.h"
#include "mainwindow/tform1.h"
#include "tests/support/expectedfill.h"
#include "toolkit/controls/colors.h"
#include "toolkit/controls/tbutton.h"
#include "toolkit/controls/tlabel.h"
#include "toolkit/controls/tshape.h"

#include <QApplication>

#include <set>

namespace {

bool IsNumberText(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // Converting the number back to text rejects spellings that toInt accepts but a card must not
    // show: "007" parses as 7, and "7" differs from "007".
    return ok && number >= 1 && number <= drill::PoolSize && QString::number(number) == text;
}

} // namespace

int RevealedCardCount(const TForm1 &form)
{
    int revealed = 0;
    for (int card = 1; card <= drill::CardCount; ++card)
        revealed += form.board().read(card).revealed;
    return revealed;
}

QString BrokenBoardRule(const TForm1 &form)
{
    // Since IsNumberText admits one spelling per number, distinct texts here mean distinct
    // numbers.
    std::set<QString> captions;
    for (int card = 1; card <= drill::CardCount; ++card) {
        const TShape *cover = form.Shape(card);
        const QString caption = form.Label(card)->caption();
        // Checked before the fill, so ExpectedFill is only given a number text within the pool's
        // range.
        if (!IsNumberText(caption))
            return QStringLiteral("card %1 shows \"%2\"").arg(card).arg(caption);
        captions.insert(caption);
        const TBrush &brush = cover->brush();
        if (form.board().read(card).revealed) {
            if (brush.style() != TBrushStyle::bsSolid
                || ColorToQColor(brush.color()) != ExpectedFill(caption))
                return QStringLiteral("revealed card %1 has the wrong fill").arg(card);
        } else if (brush.style() != TBrushStyle::bsClear || brush.color() != clWhite) {
            return QStringLiteral("covered card %1 is not clear and white").arg(card);
        }
    }
    // The set drops repeats, so two cards both showing "12" leave it one short of CardCount.
    if (captions.size() != std::size_t(drill::CardCount))
        return QStringLiteral("two cards show the same number");
    // Qt returns null when no widget of the application has the focus, so an inactive window also
    // breaks this rule.
    if (QApplication::focusWidget() != form.B1)
        return QStringLiteral("the focus left \"повторить\"");
    return {};
}
