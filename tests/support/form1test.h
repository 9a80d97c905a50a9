// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/controls/brush.h"
#include "toolkit/controls/colors.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QImage;
class QWidget;
class TLabel;
class TShape;

// What the board shows and how it stacks: two equal states mean that nothing
// on the board changed between them.
struct BoardState {
    QStringList windowlessList;
    QList<TBrushStyle> coverStyles;
    QList<TColor> coverColors;
    QStringList captions;

    friend bool operator==(const BoardState &, const BoardState &) = default;
};

// Base of the window tests: every test function gets a window created the way
// the program creates it (Application->CreateForm(Form1)), dealt from a fake
// clock that counts the deals, and destroyed afterwards.
class Form1Test : public QObject {
    Q_OBJECT

protected:
    static constexpr int CardCount = 15;

    // Card N's box in the window's client area, as stored.
    static QRect CardBox(int card);
    static TLabel *Number(int card);
    static TShape *Cover(int card);

    // Covered: read so by the board, with a clear white brush. Revealed: read
    // so by the board (the cover below its label), with a solid brush in the
    // fill its number must have (expectedfill.h).
    static bool IsCovered(int card);
    static bool IsRevealed(int card);

    static QStringList WindowlessNames(const QWidget *parent);
    static QStringList Captions();
    static BoardState Board();

    // Deals made since the window's creation began, the first one included.
    static int Deals();
    // Every later deal reads the same clock value, so it deals what the one
    // before it dealt.
    static void DealTheSameNumbersFromNowOn();

    // Shows the window the way the program's run does and waits until it is
    // active; false when it never became active.
    static bool ShowForm();
    static QImage Rendered();
    // Waits until the repaints asked for so far have reached the window.
    static bool FlushRepaints();

    // The pointer shape the window shows at a point: that of the topmost
    // control there, or of its nearest parent with a shape of its own.
    static Qt::CursorShape PointerAt(const QPoint &point);

protected slots:
    // A test class with its own init() calls this one first.
    void init();
    void cleanup();
};
