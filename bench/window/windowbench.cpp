// SPDX-License-Identifier: GPL-3.0-or-later
// The window in-process, on the offscreen platform: building it from its
// description and painting it whole, each beside a bare widget of the same
// size, and what a press on a card repaints.
#include "generated/designconstants.h"
#include "mainwindow/tform1.h"
#include "mainwindow/unit1.h"
#include "toolkit/application/tapplication.h"
#include "toolkit/controls/tshape.h"

#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The bare widgets and the target image share this size, so that both paint benchmarks fill the
// same number of pixels.
constexpr QSize ClientSize(534, 409);

// Destruction is timed along with construction. Form1 is a global, so it is cleared after each
// delete and never left dangling.
void BM_Form1Construction(benchmark::State &state)
{
    for (auto _ : state) {
        Application->CreateForm(Form1);
        benchmark::DoNotOptimize(Form1);
        delete Form1;
        Form1 = nullptr;
    }
}
BENCHMARK(BM_Form1Construction)->Unit(benchmark::kMicrosecond);

void BM_BareWidgetConstruction(benchmark::State &state)
{
    // Converted outside the loop, so the floor does not pay for decoding the caption.
    const QString caption = QString::fromUtf8(design::Caption);
    for (auto _ : state) {
        auto *widget = new QWidget;
        widget->setFixedSize(ClientSize);
        widget->setWindowTitle(caption);
        benchmark::DoNotOptimize(widget);
        delete widget;
    }
}
BENCHMARK(BM_BareWidgetConstruction)->Unit(benchmark::kMicrosecond);

// render() paints synchronously and needs no shown window, so no event loop time enters the
// result. The image is made once and painted over in each iteration.
void PaintWhole(benchmark::State &state, QWidget &widget)
{
    QImage image(ClientSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Form1FullPaint(benchmark::State &state)
{
    // Built before the timed loop starts, so only painting is measured.
    Application->CreateForm(Form1);
    PaintWhole(state, *Form1);
    delete Form1;
    Form1 = nullptr;
}
BENCHMARK(BM_Form1FullPaint)->Unit(benchmark::kMicrosecond);

void BM_BareWidgetFullPaint(benchmark::State &state)
{
    QWidget widget;
    widget.setFixedSize(ClientSize);
    widget.setAutoFillBackground(true);
    PaintWhole(state, widget);
}
BENCHMARK(BM_BareWidgetFullPaint)->Unit(benchmark::kMicrosecond);

// Collects what the window repaints.
class RepaintLog : public QObject {
public:
    QRegion region;

protected:
    // Returning false passes the event on, so the window still paints itself. Regions are united,
    // so an area painted twice is counted once.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == Form1)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// A press on a covered card, then the repaint that follows it, on a shown
// window; the counter says how many pixels were repainted (one card is 60 x 37).
void BM_RepaintAfterACardPress(benchmark::State &state)
{
    Application->CreateForm(Form1);
    Form1->show();
    // Paint events reach a window only once it is exposed. The early return must free Form1
    // itself, because the cleanup at the end is skipped.
    if (!QTest::qWaitForWindowExposed(Form1)) {
        state.SkipWithError("the window was never exposed");
        delete Form1;
        Form1 = nullptr;
        return;
    }
    RepaintLog log;
    Form1->installEventFilter(&log);
    // geometry() is relative to the shape's parent, and the presses below use this point as a
    // window position.
    const QPoint card1 = Form1->Shape(1)->geometry().center();
    qint64 repaintedPixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Form1->B1Click(nullptr);
        // The repaints B1Click causes are delivered before the log is emptied; in the other order
        // they would be counted as the press's own.
        QCoreApplication::processEvents();
        log.region = QRegion();
        state.ResumeTiming();
        // Sent to the native window, so the time includes Qt's search for the widget under the
        // point.
        QTest::mousePress(Form1->windowHandle(), Qt::LeftButton, {}, card1);
        QTest::mouseRelease(Form1->windowHandle(), Qt::LeftButton, {}, card1);
        // Updates are posted, not painted at once, so they are processed here while the timer
        // runs.
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Starts again in each iteration, so the counter reports the last press and not a sum. The
        // rectangles of a QRegion do not overlap, so their areas can be added: a single 60 x 37
        // rectangle gives 2220.
        repaintedPixels = 0;
        for (const QRect &rect : log.region)
            repaintedPixels += qint64(rect.width()) * rect.height();
        // The loop expects a running timer, both for the next PauseTiming and when it ends.
        state.ResumeTiming();
    }
    state.counters["repainted_pixels"] = double(repaintedPixels);
    state.counters["card_pixels"] = 60.0 * 37.0;
    delete Form1;
    Form1 = nullptr;
}
BENCHMARK(BM_RepaintAfterACardPress)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per iteration for the
// ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Times are in each benchmark's own unit, so a ratio holds only between benchmarks of the
        // same unit; those compared here use microseconds.
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints nothing when either benchmark was filtered out or the floor is zero.
    void printRatio(const char *what, const std::string &measured, const std::string &floor) const
    {
        const auto a = m_times.find(measured);
        const auto b = m_times.find(floor);
        if (a != m_times.end() && b != m_times.end() && b->second > 0)
            std::printf("%s: x%.2f of the bare widget\n", what, a->second / b->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("construction", "BM_Form1Construction", "BM_BareWidgetConstruction");
    reporter.printRatio("full paint", "BM_Form1FullPaint", "BM_BareWidgetFullPaint");
    benchmark::Shutdown();
    return 0;
}
