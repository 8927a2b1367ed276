// The main window's handlers with the repaints they cause, on the offscreen platform.
#include "bench/paint_counter.h"
#include "model/rotation_table.h"
#include "tests/support/headless_screen.h"
#include "tests/support/step_to_position.h"
#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtPrinter.h"
#include "ui/qt/QtUpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<MainWindow> form;

// Runs the pending repaints the handler asked for, so they count towards its time.
void finishRepaints() {
    QApplication::processEvents();
}

std::unique_ptr<MainWindow> startWindow() {
    auto window = std::make_unique<MainWindow>();
    window->showMaximized();
    finishRepaints();
    // The benchmark calls the handler itself; a tick from the real timer would be counted twice.
    window->Control<QTimer>("Timer1").stop();
    return window;
}

enum class Zoom { ActualPixels, Fit };

void zoomTo(Zoom zoom) {
    if (zoom == Zoom::ActualPixels)
        form->Scaler().ActualPixels();
    else
        form->Scaler().Fit();
    finishRepaints();
}

// Every 200 ms while the program runs: the spectrum with fresh noise, wiped and drawn again.
// At 100 % as the classic form, and fitted to the screen (150 %) as the program starts.
// cppcheck-suppress constParameterCallback
void BM_TimerTick(benchmark::State& state, Zoom zoom) {
    zoomTo(zoom);
    state.counters["scale"] = form->Scaler().Scale();
    PaintCounter paints(form->Control<QtPaintBox>("PaintBox2"));
    for ([[maybe_unused]] auto _ : state) {
        form->Form().Timer1Timer();
        finishRepaints();
    }
    // Paints of the spectrum's box: one per tick, the wiped box with the new trace.
    state.counters["box paints"] =
        benchmark::Counter(static_cast<double>(paints.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_TimerTick, actual_pixels, Zoom::ActualPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TimerTick, fit, Zoom::Fit)->Unit(benchmark::kMicrosecond);

// One step of the up-down control: the readings, the spectrum and the beam, fitted. The steps
// run to one end and back, so every position is drawn alike.
// cppcheck-suppress constParameterCallback
void BM_FullUpdate(benchmark::State& state) {
    zoomTo(Zoom::Fit);
    PaintCounter paints(form->Control<QtPaintBox>("PaintBox1"));
    auto& upDown = form->Control<QtUpDown>("UpDown1");
    vcl::TUDBtnType direction = vcl::btNext;
    for ([[maybe_unused]] auto _ : state) {
        if (upDown.Position() == model::LastPosition)
            direction = vcl::btPrev;
        else if (upDown.Position() == model::FirstPosition)
            direction = vcl::btNext;
        upDown.StepOnce(direction);
        finishRepaints();
    }
    // Paints of the beam's box.
    state.counters["box paints"] =
        benchmark::Counter(static_cast<double>(paints.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullUpdate)->Unit(benchmark::kMicrosecond);

// One step of a mass model's slider by the arrow key, fitted (150 % on Full HD): from the key
// event to the chart's new pixels on the screen. Each repetition times one step, so the median
// and the 95th percentile are those of single steps.
double Percentile95(const std::vector<double>& times) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
}

void BM_MassModelSliderStep(benchmark::State& state) {
    zoomTo(Zoom::Fit);
    if (form->Form().State().OpenPage != pages::Page::MassModel) {
        form->Form().ProtocolButtonClick();
        form->Form().MassModelButtonClick();
        finishRepaints();
    }
    state.counters["scale"] = form->Scaler().Scale();
    auto& slider = form->Control<QSlider>("MassToLightTrackBar");
    PaintCounter paints(form->Control<QtPaintBox>("MassChartPaintBox"));
    for ([[maybe_unused]] auto _ : state) {
        const Qt::Key key = slider.value() == slider.maximum() ? Qt::Key_Home : Qt::Key_Right;
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&slider, &press);
        QApplication::sendEvent(&slider, &release);
        finishRepaints();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["box paints"] =
        benchmark::Counter(static_cast<double>(paints.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MassModelSliderStep)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", Percentile95);

// "Messwert übernehmen" with every position already in the log and the Kepler curve on, fitted:
// the row replaced and the table filled; the chart waits until the page is opened.
// cppcheck-suppress constParameterCallback
void BM_RecordIntoFullLog(benchmark::State& state) {
    zoomTo(Zoom::Fit);
    for (int position = model::FirstPosition; position <= model::LastPosition; ++position) {
        StepToPosition(form->Control<QtUpDown>("UpDown1"), position);
        form->Form().RecordButtonClick();
    }
    // A check box's state is its widget's: the user's click sets it, then the handler runs.
    auto& kepler = form->Control<QCheckBox>("KeplerCheckBox");
    if (!kepler.isChecked())
        kepler.click();
    finishRepaints();
    for ([[maybe_unused]] auto _ : state) {
        form->Form().RecordButtonClick();
        finishRepaints();
    }
    state.counters["rows"] = static_cast<double>(form->Form().Protocol().Log().Size());
}
BENCHMARK(BM_RecordIntoFullLog)->Unit(benchmark::kMicrosecond);

// The same with the log's store kept, as the program keeps it: every record writes the whole
// log to a temporary file on the disk and renames it over the store.
// cppcheck-suppress constParameterCallback
void BM_RecordIntoFullLogStored(benchmark::State& state) {
    const QTemporaryDir folder;
    form->UseLogStore(folder.path());
    zoomTo(Zoom::Fit);
    for ([[maybe_unused]] auto _ : state) {
        form->Form().RecordButtonClick();
        finishRepaints();
    }
    state.counters["rows"] = static_cast<double>(form->Form().Protocol().Log().Size());
    const QFileInfoList entries =
        QDir(folder.path()).entryInfoList({QStringLiteral("*.csv")}, QDir::Files);
    state.counters["stored bytes"] =
        entries.size() == 1 ? static_cast<double>(entries.front().size()) : -1.0;
}
BENCHMARK(BM_RecordIntoFullLogStored)->Unit(benchmark::kMicrosecond);

// "Protokoll" and back with every position in the log and the Kepler curve on, fitted: the
// table filled, the chart drawn and the page painted, then the measurement view again.
// cppcheck-suppress constParameterCallback
void BM_OpenFullLog(benchmark::State& state) {
    zoomTo(Zoom::Fit);
    for ([[maybe_unused]] auto _ : state) {
        form->Form().ProtocolButtonClick();
        finishRepaints();
        form->Form().ProtocolBackButtonClick();
        finishRepaints();
    }
    state.counters["rows"] = static_cast<double>(form->Form().Protocol().Log().Size());
}
BENCHMARK(BM_OpenFullLog)->Unit(benchmark::kMicrosecond);

// "Drucken…" with every position in the log, to a PDF file and without the print dialog: the
// chart drawn at print resolution, the worksheet laid out on A4 and the file written.
// cppcheck-suppress constParameterCallback
void BM_PrintFullLogToPdf(benchmark::State& state) {
    for (int position = 1; position <= 57; ++position)
        form->Form().Protocol().Record(position);
    form->Form().ProtocolButtonClick();
    finishRepaints();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arbeitsblatt.pdf"));
    for ([[maybe_unused]] auto _ : state) {
        QPrinter printer;
        QtPrinter::SetUpPage(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (QtPrinter::PrintOn(printer, form->Form().Protocol().PrintedWorksheet()).Outcome !=
            vcl::TPrintOutcome::Printed)
            state.SkipWithError("the worksheet was not printed");
    }
    form->Form().ProtocolBackButtonClick();
    finishRepaints();
    state.counters["rows"] = static_cast<double>(form->Form().Protocol().Log().Size());
    state.counters["PDF bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PrintFullLogToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Headless, on a Full-HD screen.
    UseHeadlessScreen();
    QApplication application(argc, argv);
    SetUpApplicationLook();

    form = startWindow();
    benchmark::RunSpecifiedBenchmarks();
    form.reset();
    benchmark::Shutdown();
    return 0;
}
