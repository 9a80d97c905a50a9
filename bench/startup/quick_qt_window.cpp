// SPDX-License-Identifier: GPL-3.0-or-later
// A floor for the start-up benchmark: the window as a Qt developer would put it
// together quickly from stock widgets, with the program's texts, its fifteen
// cards, the legend and the two buttons, in the default fonts and styles.

#include "generated/designconstants.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRandomGenerator>
#include <QString>
#include <QWidget>

#include <utility>

namespace {

QLabel *card(QWidget *parent, int number)
{
    auto *label = new QLabel(QString::number(number), parent);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(60, 37);
    QFont font = label->font();
    font.setPixelSize(32);
    label->setFont(font);
    return label;
}

QWidget *swatch(QWidget *parent, const QColor &color)
{
    auto *box = new QFrame(parent);
    box->setFixedSize(20, 10);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, color);
    box->setPalette(palette);
    return box;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QString::fromUtf8(design::Caption));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(534, 409);
    window.move(120, 40);

    QFont big = window.font();
    big.setPixelSize(24);

    auto *task = new QLabel(QStringLiteral("Выбираем щелчком все числа, которые делятся нацело на 5"),
                            &window);
    task->setFont(big);
    task->setWordWrap(true);
    task->setGeometry(10, 10, 352, 66);

    auto *cards = new QWidget(&window);
    cards->setGeometry(20, 96, 340, 150);
    auto *grid = new QGridLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 15; ++i)
        grid->addWidget(card(cards, 1 + int(QRandomGenerator::global()->bounded(900))), i / 5, i % 5);

    auto *legend = new QWidget(&window);
    legend->setGeometry(400, 240, 130, 60);
    auto *legendGrid = new QGridLayout(legend);
    legendGrid->setContentsMargins(0, 0, 0, 0);
    legendGrid->addWidget(swatch(legend, QColor(220, 255, 220)), 0, 0);
    legendGrid->addWidget(swatch(legend, QColor(255, 220, 220)), 1, 0);
    for (const auto &[row, text] : {std::pair{0, "верно"}, std::pair{1, "неверно"}}) {
        auto *word = new QLabel(QString::fromUtf8(text), legend);
        word->setFont(big);
        legendGrid->addWidget(word, row, 1);
    }

    auto *group = new QGroupBox(QStringLiteral("задание"), &window);
    group->setGeometry(10, 320, 510, 65);
    auto *buttons = new QHBoxLayout(group);
    for (const char *caption : {"повторить", "выход"}) {
        auto *button = new QPushButton(QString::fromUtf8(caption), group);
        button->setFont(big);
        buttons->addWidget(button);
    }

    // A tool window does not end the program when it is closed; this one does,
    // as the program's own window does.
    window.setAttribute(Qt::WA_QuitOnClose);
    window.show();
    return application.exec();
}
