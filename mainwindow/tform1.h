// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/readableboard.h"
#include "toolkit/controls/events.h"
#include "toolkit/controls/tform.h"

#include <array>
#include <memory>

class TButton;
class TGroupBox;
class TImage;
class TLabel;
class TShape;
class TSpeedButton;

// The drill's window: fifteen cards, each a number label under a cover; a
// press on a cover reveals the verdict colour behind the number, and
// "повторить" covers every card again with new numbers.
class TForm1 : public TForm, public ReadableBoard {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // The controls of the stored description, bound by name.
    TLabel *L_tema = nullptr;
    TImage *Image1 = nullptr;
    TGroupBox *GroupBox1 = nullptr;
    TSpeedButton *SpeedButton2 = nullptr;
    TButton *B1 = nullptr;
    // Label1 .. Label17 and Shape1 .. Shape17; cards 1 to 15 pair the two of
    // the same number, 16 and 17 make the legend.
    TLabel *Label(int number) const { return m_labels.at(number - 1); }
    TShape *Shape(int number) const { return m_shapes.at(number - 1); }

    void FormCreate(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void B1Click(QObject *Sender);
    void Shape1MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(1); }
    void Shape2MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(2); }
    void Shape3MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(3); }
    void Shape4MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(4); }
    void Shape5MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(5); }
    void Shape6MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(6); }
    void Shape7MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(7); }
    void Shape8MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(8); }
    void Shape9MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(9); }
    void Shape10MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(10); }
    void Shape11MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(11); }
    void Shape12MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(12); }
    void Shape13MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(13); }
    void Shape14MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(14); }
    void Shape15MouseDown(QObject *, TMouseButton, TShiftState, int, int) { revealCard(15); }

    TNotifyEvent notifyHandler(std::string_view name) override;
    TMouseEvent mouseHandler(std::string_view name) override;

    const Board &board() const override { return m_board; }
    QList<QWidget *> readingOrder() const override;

private:
    void bindControls();
    void revealCard(int card);

    std::array<TLabel *, 17> m_labels{};
    std::array<TShape *, 17> m_shapes{};
    Board m_board;
    // Told by the board of every press and deal; declared after it, so that
    // it goes first.
    std::unique_ptr<BoardListener> m_announcer;
};
