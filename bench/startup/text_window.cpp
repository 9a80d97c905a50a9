// SPDX-License-Identifier: GPL-3.0-or-later
// The cheapest floor for the start-up benchmark that still draws text: a Qt tool
// window painting one line of Cyrillic text, with fontconfig given a minimal
// configuration (the font and cache folders only) before Qt starts it.

#include "generated/designconstants.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <fontconfig/fontconfig.h>

namespace {

void useMinimalFontConfiguration()
{
    static const char text[] =
        "<?xml version=\"1.0\"?>\n<fontconfig>\n"
        "<dir>/usr/share/fonts</dir>\n"
        "<cachedir>/var/cache/fontconfig</cachedir>\n"
        "</fontconfig>\n";
    FcConfig *config = FcConfigCreate();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(text), FcTrue)
        && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

class TextWindow : public QWidget
{
public:
    TextWindow()
        : QWidget(nullptr, Qt::Tool)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(24);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(10, 30, QString::fromUtf8(design::Caption));
    }
};

} // namespace

int main(int argc, char **argv)
{
    useMinimalFontConfiguration();
    QApplication application(argc, argv);
    TextWindow window;
    window.setWindowTitle(QString::fromUtf8(design::Caption));
    window.resize(534, 409);
    window.move(120, 40);
    // A tool window does not end the program when it is closed; this one does,
    // as the program's own window does.
    window.setAttribute(Qt::WA_QuitOnClose);
    window.show();
    return application.exec();
}
