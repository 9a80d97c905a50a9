// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/application/tapplication.h"

#include <QTest>

// The program's own application object stands where QTEST_MAIN would make a
// plain QApplication: the error box, the application window and the main
// window all reach it through the Application global.
#define PRIZNAK5_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                              \
    {                                                                                             \
        TApplication application(argc, argv);                                                     \
        TestObject test;                                                                          \
        return QTest::qExec(&test, argc, argv);                                                   \
    }
