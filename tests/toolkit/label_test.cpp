// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/paintcounter.h"
#include "tests/support/testmain.h"
#include "toolkit/description/fonts.h"
#include "toolkit/controls/tlabel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <memory>

// Checks when a TLabel repaints, how it sizes itself to its caption and what it paints when
// transparent. init() gives each test and data row a fresh host widget, which owns the label and a
// small sentinel; makeLabel() builds the label where no special alignment or wrapping is needed.
// The repaint test shows the host, flushes the first paints and only then counts what one caption
// change causes.
Q_DECLARE_METATYPE(TAlignment)

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void repaintsOnlyWhenTheCaptionChanges_data();
    void repaintsOnlyWhenTheCaptionChanges();

    void autoSizeTakesTheCaptionsOneLine_data();
    void autoSizeTakesTheCaptionsOneLine();
    void autoSizeWithWordWrapBreaksToTheCurrentWidth();
    void fixedSizeLabelKeepsItsBox();

    void transparentLabelDrawsOnlyItsLetters();

private:
    TLabel *makeLabel(const QRect &box, const QString &caption, bool autoSize);

    std::unique_ptr<QWidget> m_host;
    QWidget *m_sentinel = nullptr;
};

void LabelTest::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(400, 200);
    // The sentinel sits in the far corner, clear of the label whose paints are counted, so forcing
    // it to repaint does not drag that label along.
    m_sentinel = new QWidget(m_host.get());
    m_sentinel->setGeometry(380, 180, 10, 10);
}

void LabelTest::cleanup()
{
    m_host.reset();
    m_sentinel = nullptr;
}

TLabel *LabelTest::makeLabel(const QRect &box, const QString &caption, bool autoSize)
{
    auto *label = new TLabel(m_host.get());
    // Auto-sizing stays off until font and caption are set; switched on earlier, it could resize
    // the box the test asked for.
    label->setAutoSize(false);
    label->setGeometry(box);
    label->setLabelFont(MakeFont({"Arial Unicode MS", -24}));
    label->setCaption(caption);
    label->setTransparent(true);
    label->setAutoSize(autoSize);
    return label;
}

void LabelTest::repaintsOnlyWhenTheCaptionChanges_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("same number text") << false << QStringLiteral("40") << false;
    QTest::newRow("another number text") << false << QStringLiteral("41") << true;
    QTest::newRow("same text, auto-sized") << true << QStringLiteral("40") << false;
    QTest::newRow("another text, auto-sized") << true << QStringLiteral("900") << true;
}

void LabelTest::repaintsOnlyWhenTheCaptionChanges()
{
    QFETCH(bool, autoSize);
    QFETCH(QString, next);
    QFETCH(bool, repaints);

    TLabel *label = makeLabel(QRect(20, 20, 60, 37), QStringLiteral("40"), autoSize);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QVERIFY(FlushRepaints(m_sentinel));

    // Counting starts after the first paints have been flushed, or they would pass for a repaint
    // by setCaption(). The counter is the label's child but lives on the stack, so it must go
    // before cleanup() deletes the label, as it does here.
    PaintCounter labelPaints(label);
    label->setCaption(next);
    QVERIFY(FlushRepaints(m_sentinel));

    QCOMPARE(label->caption(), next);
    QCOMPARE(labelPaints.count() > 0, repaints);
}

void LabelTest::autoSizeTakesTheCaptionsOneLine_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TAlignment>("alignment");

    QTest::newRow("left aligned word") << QStringLiteral("верно") << TAlignment::taLeftJustify;
    QTest::newRow("left aligned longer word") << QStringLiteral("неверно")
                                              << TAlignment::taLeftJustify;
    QTest::newRow("right aligned word") << QStringLiteral("неверно") << TAlignment::taRightJustify;
    QTest::newRow("centred word") << QStringLiteral("верно") << TAlignment::taCenter;
}

// Left and top stay; a right-aligned label keeps its right edge instead.
void LabelTest::autoSizeTakesTheCaptionsOneLine()
{
    QFETCH(QString, caption);
    QFETCH(TAlignment, alignment);

    // The right edge is 100 + 200 - 1 = 299, which the right-aligned row must keep while its left
    // edge moves.
    const QRect stored(100, 40, 200, 50);
    auto *label = new TLabel(m_host.get());
    label->setAutoSize(false);
    label->setGeometry(stored);
    label->setLabelFont(MakeFont({"Arial Unicode MS", -24}));
    label->setAlignment(alignment);
    label->setCaption(caption);
    label->setAutoSize(true);

    const QFontMetrics metrics(label->font());
    QCOMPARE(label->height(), metrics.height());
    QVERIFY2(qAbs(label->width() - metrics.horizontalAdvance(caption)) <= 1,
             qPrintable(QString::number(label->width())));
    QCOMPARE(label->y(), stored.top());
    // Centred text falls in the second case: the label shrinks towards its left edge, not its
    // middle.
    if (alignment == TAlignment::taRightJustify)
        QCOMPARE(label->geometry().right(), stored.right());
    else
        QCOMPARE(label->x(), stored.left());

    // A later caption measures the label again.
    label->setCaption(caption + caption);
    // The old width was within a pixel of one caption, so a label that was not measured again
    // cannot pass this margin of 10.
    QVERIFY(label->width() > metrics.horizontalAdvance(caption) + 10);
    QCOMPARE(label->height(), metrics.height());
}

void LabelTest::autoSizeWithWordWrapBreaksToTheCurrentWidth()
{
    auto *label = new TLabel(m_host.get());
    label->setAutoSize(false);
    label->setGeometry(10, 10, 352, 66);
    label->setLabelFont(MakeFont({"Arial Unicode MS", -24}));
    label->setWordWrap(true);
    label->setCaption(QStringLiteral("Выбираем щелчком все числа, которые делятся нацело на 5"));
    label->setAutoSize(true);

    const QFontMetrics metrics(label->font());
    QCOMPARE(label->pos(), QPoint(10, 10));
    // Wrapping must use the width set above: the box may shrink to its longest line, but not to
    // half of 352, that is 176, or less.
    QVERIFY(label->width() <= 352);
    QVERIFY(label->width() > 352 / 2);
    // Two lines; Qt may put the font's leading between them.
    QVERIFY2(label->height() >= 2 * metrics.height() && label->height() <= 2 * metrics.lineSpacing(),
             qPrintable(QString::number(label->height())));
}

void LabelTest::fixedSizeLabelKeepsItsBox()
{
    TLabel *label = makeLabel(QRect(20, 96, 60, 37), QStringLiteral("0"), false);
    label->setCaption(QStringLiteral("a caption far wider than sixty pixels"));
    QCOMPARE(label->geometry(), QRect(20, 96, 60, 37));
}

void LabelTest::transparentLabelDrawsOnlyItsLetters()
{
    QPalette colours = m_host->palette();
    colours.setColor(QPalette::Window, QColor(10, 200, 30));
    m_host->setPalette(colours);
    m_host->setAutoFillBackground(true);
    TLabel *label = makeLabel(QRect(20, 20, 200, 40), QStringLiteral("верно"), false);

    // grab() renders the host and its children without showing them. The label's box is in host
    // coordinates, which match the image's pixels at a device pixel ratio of 1.
    const QImage image = m_host->grab().toImage();
    const QRect box = label->geometry();
    int background = 0;
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Antialiased edges mix both colours: only the exact background counts as untouched,
            // and only green below half of 200 counts as ink. Pixels in between count as neither.
            if (pixel == QColor(10, 200, 30))
                ++background;
            else if (pixel.green() < 100)
                ++ink;
        }
    }
    QVERIFY(ink > 50);
    // Over half of the 200 * 40 = 8000 pixels must show the host's colour, which a label filling
    // its own box would hide.
    QVERIFY(background > box.width() * box.height() / 2);
}

PRIZNAK5_TEST_MAIN(LabelTest)

#include "label_test.moc"
