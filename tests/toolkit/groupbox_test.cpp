// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/paintcounter.h"
#include "tests/support/testmain.h"
#include "toolkit/controls/tgroupbox.h"
#include "toolkit/description/fonts.h"

#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// A setter called on the group box, as the reader or a new layout calls it.
using GroupChange = std::function<void(TGroupBox &)>;

// Takes a positive pixel count and hands it over negated: GroupFont(16) passes -16.
QFont GroupFont(int pixels)
{
    return MakeFont({"MS Sans Serif", -pixels});
}

} // namespace

Q_DECLARE_METATYPE(GroupChange)

// A new layout at the same density sets every value again: a group box that
// repainted for each would repaint itself and the buttons it holds for
// nothing.
class GroupBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void repaintsOnlyWhenASetterChangesSomething_data();
    void repaintsOnlyWhenASetterChangesSomething();

private:
    std::unique_ptr<QWidget> m_host;
    // Both raw pointers are children of m_host, which owns and deletes them.
    TGroupBox *m_group = nullptr;
    QWidget *m_sentinel = nullptr;
};

// Runs before every data row, so no row sees another's change. The colour, font and caption set
// here are the values the "same" rows set again; change one here and its row must change too. The
// design scale is left alone, so its "same" row counts on 1.0 being the initial scale.
void GroupBoxTest::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(600, 100);
    m_group = new TGroupBox(m_host.get());
    m_group->setGeometry(10, 10, 510, 65);
    m_group->setColor(clWhite);
    m_group->setGroupFont(GroupFont(16));
    m_group->setCaption(QStringLiteral("задание"));
    m_sentinel = new QWidget(m_host.get());
    // The group box ends at x = 10 + 510 = 520 and the sentinel starts at 560, so repainting one
    // never touches the other.
    m_sentinel->setGeometry(560, 10, 20, 20);
}

void GroupBoxTest::cleanup()
{
    m_host.reset();
    m_group = nullptr;
    m_sentinel = nullptr;
}

void GroupBoxTest::repaintsOnlyWhenASetterChangesSomething_data()
{
    QTest::addColumn<GroupChange>("change");
    QTest::addColumn<bool>("repaints");

    const auto color = [](TColor color) {
        return GroupChange([color](TGroupBox &group) { group.setColor(color); });
    };
    const auto font = [](int pixels) {
        return GroupChange([pixels](TGroupBox &group) { group.setGroupFont(GroupFont(pixels)); });
    };
    const auto designScale = [](qreal windowPixels) {
        return GroupChange([windowPixels](TGroupBox &group) { group.setDesignScale({windowPixels}); });
    };
    const auto caption = [](const char *text) {
        // Only the pointer is captured, and the setter runs later, in the test function; the rows
        // therefore pass string literals, which outlive it.
        return GroupChange([text](TGroupBox &group) { group.setCaption(QString::fromUtf8(text)); });
    };
    QTest::newRow("the same colour: no repaint") << color(clWhite) << false;
    QTest::newRow("another colour: repaint") << color(clBtnFace) << true;
    QTest::newRow("the same font: no repaint") << font(16) << false;
    QTest::newRow("another font: repaint") << font(20) << true;
    QTest::newRow("the same design scale: no repaint") << designScale(1.0) << false;
    QTest::newRow("another design scale: repaint") << designScale(1.5) << true;
    QTest::newRow("the same caption: no repaint") << caption("задание") << false;
    QTest::newRow("another caption: repaint") << caption("задачи") << true;
}

void GroupBoxTest::repaintsOnlyWhenASetterChangesSomething()
{
    QFETCH(GroupChange, change);
    QFETCH(bool, repaints);

    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // The paints that showing the window causes must be over before counting starts, or a "no
    // repaint" row would count them.
    QVERIFY(FlushRepaints(m_sentinel));

    PaintCounter groupPaints(m_group);
    change(*m_group);
    QVERIFY(FlushRepaints(m_sentinel));

    // Only whether a paint came is compared, not how many, since Qt may merge several update
    // requests into one paint event.
    QCOMPARE(groupPaints.count() > 0, repaints);
}

PRIZNAK5_TEST_MAIN(GroupBoxTest)

#include "groupbox_test.moc"
