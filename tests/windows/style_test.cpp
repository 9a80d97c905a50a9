// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons and the group box take the desktop's themed look on every
// Windows the program runs on. On Windows 11 Qt would choose a style of its
// own making (Fluent), which looks like no other program's controls there.
// Run under wine in a prefix that says it is Windows 11
// (windows_platform_test.sh with PRIZNAK5_WINE_VERSION=win11).
#include "tests/support/testmain.h"

#include <QApplication>
#include <QOperatingSystemVersion>
#include <QStyle>
#include <QStyleFactory>

class StyleTest : public QObject {
    Q_OBJECT

private slots:
    void theSystemSaysWindows11()
    {
        QVERIFY2(QOperatingSystemVersion::current() >= QOperatingSystemVersion::Windows11,
                 qPrintable(QOperatingSystemVersion::current().name()));
        QVERIFY(QStyleFactory::keys().contains(QStringLiteral("windows11"), Qt::CaseInsensitive));
    }

    void theThemedStyleIsTheProgramsOwn()
    {
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
    }
};

PRIZNAK5_TEST_MAIN(StyleTest)

#include "style_test.moc"
