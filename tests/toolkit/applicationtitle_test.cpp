// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/application/applicationwindow.h"
#include "toolkit/application/tapplication.h"

#include <QFileInfo>
#include <QTest>

// The table tests feed paths straight to ApplicationTitleFromPath(), while the last test checks
// that the running application and its window really carry such a title.
class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void titleComesFromTheExecutablesName_data();
    void titleComesFromTheExecutablesName();
    void runningProgramIsTitledAfterItsOwnFile();
};

void ApplicationTitleTest::titleComesFromTheExecutablesName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    // The directory goes first, leaving "ABC.DEF.EXE". The first dot cuts that to "ABC", and
    // lowering all but the first letter gives "Abc".
    QTest::newRow("cut at the first dot") << QStringLiteral("C:\\Prog\\ABC.DEF.EXE")
                                          << QStringLiteral("Abc");
    QTest::newRow("no directory") << QStringLiteral("MyProg.exe") << QStringLiteral("Myprog");
    QTest::newRow("forward slashes, no extension") << QStringLiteral("/usr/bin/Priznak5")
                                                   << QStringLiteral("Priznak5");
    // The backslash comes after the slash, so the name is "x.y" and the title "x". Both separators
    // count on whatever platform the test runs.
    QTest::newRow("the last separator of either kind counts")
        << QStringLiteral("dir/sub\\x.y") << QStringLiteral("x");
    QTest::newRow("the first letter keeps its lower case") << QStringLiteral("/opt/priznak5")
                                                          << QStringLiteral("priznak5");
    QTest::newRow("dots in a directory do not count")
        << QStringLiteral("C:\\my.tools\\DRILL.EXE") << QStringLiteral("Drill");
    QTest::newRow("Cyrillic name") << QStringLiteral("/opt/Дроби.exe") << QStringLiteral("Дроби");
    QTest::newRow("Cyrillic capitals are lowered after the first")
        << QStringLiteral("C:\\ДРОБИ.EXE") << QStringLiteral("Дроби");
    // This letter takes two UTF-16 units, a surrogate pair. The lowering has to start after the
    // whole pair, at "BC".
    QTest::newRow("a letter beyond 16 bits keeps its case")
        << QStringLiteral("/opt/\U0001D400BC.exe") << QStringLiteral("\U0001D400bc");
    QTest::newRow("one letter") << QStringLiteral("/bin/Q") << QStringLiteral("Q");
    // Nothing stands before the first dot, so the title is empty. The next two rows are empty
    // because no file name is left at all.
    QTest::newRow("a name that starts with a dot") << QStringLiteral("/home/u/.hidden")
                                                   << QString();
    QTest::newRow("a directory path") << QStringLiteral("C:\\Prog\\") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void ApplicationTitleTest::titleComesFromTheExecutablesName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFromPath(path), title);
}

void ApplicationTitleTest::runningProgramIsTitledAfterItsOwnFile()
{
    // The name up to its first dot: on Windows the file ends in ".exe".
    QCOMPARE(QFileInfo(QCoreApplication::applicationFilePath()).baseName(),
             QStringLiteral("toolkit_applicationtitle_test"));
    QCOMPARE(Application->Title(), QStringLiteral("toolkit_applicationtitle_test"));
    // Comparing with Title() ties the window to the application's own value, which the line above
    // has already checked.
    QCOMPARE(Application->applicationWindow()->windowTitle(), Application->Title());
}

PRIZNAK5_TEST_MAIN(ApplicationTitleTest)

#include "applicationtitle_test.moc"
