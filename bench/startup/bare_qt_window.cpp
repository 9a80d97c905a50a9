// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor for the start-up benchmark: a Qt Widgets window with the
// program's caption and client size, white, and nothing in it.

#include "generated/designconstants.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(design::Caption));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(534, 409);
    window.move(120, 40);
    window.show();
    return application.exec();
}
