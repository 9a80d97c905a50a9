// SPDX-License-Identifier: GPL-3.0-or-later
// windowpicture: the drill's window as the screen shows it, for comparing the
// window across pixel densities and desktop schemes.
//
//     windowpicture render OUT.png      the window of a fixed deal, in device pixels
//     windowpicture compare DESIGNED.png SCALED.png [DIFFERENCES.png]
//     windowpicture place
//
// compare shrinks the scaled picture to the designed one's size and prints
// the share of pixels that differ clearly, outside the cards' numbers; it
// fails when that share is above 1.5 %. The designed picture may be one of the
// window at a higher ratio too, which the other is then compared with at that
// ratio. DIFFERENCES.png shows the shrunk
// picture with those pixels in red, for a person to look at.
//
// place shows the window, waits for its frame, and fails unless the frame
// lies in the screen's available area (or, where it is larger, starts at
// the area's top-left corner) at the least distance from (120, 40).

#include "drill/random.h"
#include "generated/designconstants.h"
#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/application/tapplication.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double MostDiffering = 0.015;
// A channel this far off is a different thing drawn, not a shade of
// antialiasing or of the shrinking.
constexpr int ClearDifference = 96;
// The client area's width at ratio 1, by which a picture's ratio is known.
constexpr int DesignedWidth = 534;

bool FixedClock(std::uint64_t &count)
{
    count = 20261222;
    return true;
}

// The cards' inside, where the dealt numbers stand, in the designed window;
// the outlines along their edges are compared.
bool InsideACard(int x, int y)
{
    for (int card = 0; card < design::CardCount; ++card) {
        const int left = design::CardLeft + design::CardColumnStep * (card % design::CardColumns);
        const int top = design::CardTop + design::CardRowStep * (card / design::CardColumns);
        if (x >= left + 3 && x < left + design::CardWidth - 3 && y >= top + 3
            && y < top + design::CardHeight - 3)
            return true;
    }
    return false;
}

bool DiffersClearly(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > ClearDifference
        || std::abs(qGreen(a) - qGreen(b)) > ClearDifference
        || std::abs(qBlue(a) - qBlue(b)) > ClearDifference;
}

int Render(int argc, char *argv[], const char *output)
{
    drill::SetClockReadingsForTesting({&FixedClock, nullptr});
    TApplication application(argc, argv);
    Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        std::fprintf(stderr, "windowpicture: the window was never shown\n");
        return 1;
    }
    const QImage picture = Form1->grab().toImage();
    std::printf("ratio %g client %dx%d device %dx%d\n", Form1->devicePixelRatioF(),
                Form1->width(), Form1->height(), picture.width(), picture.height());
    delete Form1;
    Form1 = nullptr;
    return picture.save(QString::fromLocal8Bit(output)) ? 0 : 1;
}

int Place(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    // A window manager frames the window after it is mapped, and the window
    // fits itself again then.
    if (!QTest::qWaitFor([] { return Form1->frameGeometry() != Form1->geometry(); }, 5000))
        std::fprintf(stderr, "windowpicture: the window got no frame\n");
    QTest::qWait(200);
    const QRect frame = Form1->frameGeometry();
    const QRect area = Form1->screen()->availableGeometry();
    const auto expected = [](int stored, int length, int start, int room) {
        return length > room ? start : std::clamp(stored, start, start + room - length);
    };
    const QPoint wanted(expected(120, frame.width(), area.x(), area.width()),
                        expected(40, frame.height(), area.y(), area.height()));
    std::printf("frame %d,%d %dx%d in %d,%d %dx%d, wanted at %d,%d\n", frame.x(), frame.y(),
                frame.width(), frame.height(), area.x(), area.y(), area.width(), area.height(),
                wanted.x(), wanted.y());
    delete Form1;
    Form1 = nullptr;
    return frame.topLeft() == wanted ? 0 : 1;
}

int Compare(const char *designedPath, const char *scaledPath, const char *differencesPath)
{
    const QImage designed = QImage(QString::fromLocal8Bit(designedPath)).convertToFormat(QImage::Format_RGB32);
    const QImage scaled = QImage(QString::fromLocal8Bit(scaledPath)).convertToFormat(QImage::Format_RGB32);
    if (designed.isNull() || scaled.isNull()) {
        std::fprintf(stderr, "windowpicture: cannot read the pictures\n");
        return 2;
    }
    const QImage shrunk =
        scaled.scaled(designed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage differences = shrunk;
    int compared = 0;
    int differing = 0;
    const double ratio = double(designed.width()) / DesignedWidth;
    for (int y = 0; y < designed.height(); ++y) {
        for (int x = 0; x < designed.width(); ++x) {
            if (InsideACard(int(x / ratio), int(y / ratio)))
                continue;
            ++compared;
            if (DiffersClearly(designed.pixel(x, y), shrunk.pixel(x, y))) {
                ++differing;
                differences.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    if (differencesPath)
        differences.save(QString::fromLocal8Bit(differencesPath));
    const double share = compared ? double(differing) / compared : 1.0;
    std::printf("%s: %dx%d, %.2f %% of %d pixels differ clearly\n", scaledPath, scaled.width(),
                scaled.height(), 100 * share, compared);
    return share <= MostDiffering ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "render") == 0)
        return Render(argc, argv, argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "place") == 0)
        return Place(argc, argv);
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "compare") == 0)
        return Compare(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    std::fprintf(stderr, "usage: windowpicture render OUT.png\n"
                         "       windowpicture compare DESIGNED.png SCALED.png [DIFFERENCES.png]\n"
                         "       windowpicture place\n");
    return 2;
}
