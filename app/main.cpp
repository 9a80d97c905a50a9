// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/startup/displaychoice.h"
#include "toolkit/application/tapplication.h"

// A false PrepareDisplay ends the process with exit code 1 before any application object exists;
// otherwise the form is created, then Run takes over.
int main(int argc, char *argv[])
{
    if (!PrepareDisplay())
        return 1;
    TApplication::setDesktopFileName(QStringLiteral(PRIZNAK5_APP_ID));
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
