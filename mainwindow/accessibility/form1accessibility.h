// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the drill's window and its cards readable, and playable, with a screen
// reader. Like the toolkit's, an interface is built when Qt is first asked for
// it and holds nothing but its object. Installing it again changes nothing.
void InstallForm1Accessibility();

#include <memory>

class Board;
class BoardListener;
class QWidget;

// What tells a screen reader of the window's presses and deals, for the
// window to hand its board.
std::unique_ptr<BoardListener> MakeBoardAnnouncer(QWidget *window, const Board &board);
