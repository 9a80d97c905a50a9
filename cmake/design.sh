# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # read by the scripts that source this file
# The design's constants that the program's scripts and tests share, each
# written here once. Shell scripts source this file; CMake reads it at
# configure time (cmake/Design.cmake) into CMake variables, a C++ header and a
# Python module in the build tree. One NAME=VALUE a line: a number or a
# "quoted string".
#
# The program's stored description keeps its own values: these say where the
# tests and scripts find things, and the tests that judge the window's
# geometry keep their own expected values.

# The main window's caption, by which the window is found.
PRIZNAK5_CAPTION="Признак делимости на 5"

# The cards in the client area: fifteen, five to a row; card 1's box at
# (20, 96), each box 60 x 37, the next card 70 further right, the next row 56
# further down.
PRIZNAK5_CARD_COUNT=15
PRIZNAK5_CARD_COLUMNS=5
PRIZNAK5_CARD_LEFT=20
PRIZNAK5_CARD_TOP=96
PRIZNAK5_CARD_WIDTH=60
PRIZNAK5_CARD_HEIGHT=37
PRIZNAK5_CARD_COLUMN_STEP=70
PRIZNAK5_CARD_ROW_STEP=56

# "выход"'s box in the client area (the group's place and its own added).
PRIZNAK5_EXIT_LEFT=390
PRIZNAK5_EXIT_TOP=340
PRIZNAK5_EXIT_WIDTH=120
PRIZNAK5_EXIT_HEIGHT=30

# The window managers, all from Debian, that a session can run
# (tests/harness/xsession.sh) and the desktop tests cover.
PRIZNAK5_WINDOW_MANAGERS="openbox metacity marco mutter xfwm4 icewm fluxbox kwin_x11"
