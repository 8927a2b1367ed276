// A long random run of user and timer events against the real window, headless. After every
// event the window has to agree with the model: the position, the four readings, the beam, the
// spectrum trace, the state of the noise generator and the measurement log.
//
// ROTATIONSKURVE_SOAK_SEED replays another seed, ROTATIONSKURVE_SOAK_EVENTS runs longer or
// stops right after a failing event.
#include "window_fixture.h"

#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/qt/QtImage.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtUpDown.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#ifndef SOAK_DEFAULT_EVENTS
#define SOAK_DEFAULT_EVENTS 20000
#endif

namespace {

constexpr std::uint32_t DefaultSoakSeed = 3198;
constexpr std::uint64_t DefaultSoakEvents = SOAK_DEFAULT_EVENTS;
// A grab of the screen is far slower than reading the overlays, so it is taken only now and then.
constexpr std::uint64_t GrabEvery = 500;
// Enough repeats to run from one end of the range to the other and press on against it.
constexpr std::uint32_t LongestHold = 70;
constexpr std::uint32_t ShortHold = 10;
constexpr int DrawsPerSpectrum = 215;

constexpr QRgb Transparent = 0x00000000;

enum class Event {
    ClickNext,
    ClickPrev,
    HoldNext,
    HoldPrev,
    ArrowKey,
    Tab,
    Info,
    Zurueck,
    Tick,
    HideShow,
    LocaleChange,
    Record,
    KeyM,
    Protocol,
    ProtocolBack,
};

struct Weighted {
    Event event;
    int weight;
};

// Roughly what a restless student and the running timer do; the two "Zurück" are weighted high
// because they are drawn only while their page is up.
constexpr std::array<Weighted, 15> Mix{{
    {Event::ClickNext, 12},
    {Event::ClickPrev, 12},
    {Event::HoldNext, 2},
    {Event::HoldPrev, 2},
    {Event::ArrowKey, 22},
    {Event::Tab, 6},
    {Event::Info, 2},
    {Event::Zurueck, 20},
    {Event::Tick, 25},
    {Event::HideShow, 2},
    {Event::LocaleChange, 3},
    {Event::Record, 4},
    {Event::KeyM, 3},
    {Event::Protocol, 2},
    {Event::ProtocolBack, 20},
}};

const char* Name(Event event) {
    switch (event) {
    case Event::ClickNext:
        return "click right arrow";
    case Event::ClickPrev:
        return "click left arrow";
    case Event::HoldNext:
        return "hold right arrow";
    case Event::HoldPrev:
        return "hold left arrow";
    case Event::ArrowKey:
        return "arrow key";
    case Event::Tab:
        return "Tab";
    case Event::Info:
        return "Info";
    case Event::Zurueck:
        return "Zurück";
    case Event::Tick:
        return "timer tick";
    case Event::HideShow:
        return "hide and show";
    case Event::LocaleChange:
        return "locale change";
    case Event::Record:
        return "Messwert übernehmen";
    case Event::KeyM:
        return "key M";
    case Event::Protocol:
        return "Protokoll";
    case Event::ProtocolBack:
        return "Zurück from the log";
    }
    return "?";
}

std::optional<std::uint64_t> EnvNumber(const char* name) {
    const QByteArray value = qgetenv(name);
    if (value.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong number = value.trimmed().toULongLong(&ok);
    if (!ok)
        throw std::invalid_argument(std::string(name) + " is not a number: " + value.toStdString());
    return number;
}

// The spot's column, rounded half to even as the window does; no position is near a tie.
int SpotColumn(int position) {
    return static_cast<int>(
        std::nearbyint(400.0 - 33.333 * model::RotationTable[position].AngleArcmin));
}

// x of the straight line from (x0, y0) to (x1, y1) at row y.
double LineX(double x0, double y0, double x1, double y1, double y) {
    return x0 + (x1 - x0) * (y - y0) / (y1 - y0);
}

// What the soak expects the window to be in, built only from the events it sent.
struct Expectation {
    int position = 18;
    bool infoShown = false;
    bool protocolShown = false;
    // Over the log's page: "Massenmodell" lies where "Info" and "Protokoll" are beneath it, and
    // the model's "Zurück" where the log's is.
    bool massModelShown = false;
    std::set<int> recorded;
    QString separatorForNextUpdate = ".";
    QString separatorShown = ".";
    model::SpectrumTrace trace{}; // the last one drawn
    std::uint32_t seed = 0;
};

struct Counts {
    int stepsByClick = 0, stepsByHold = 0, stepsByKey = 0, keysElsewhere = 0, ticks = 0,
        infoPages = 0, grabs = 0, records = 0, protocolPages = 0;
};

class Soak : public WindowTest {
protected:
    // The window's controls that the soak works and checks, by their form names: looked up once
    // when the window starts, not with every event.
    struct Controls {
        QtUpDown* UpDown1 = nullptr;
        QTimer* Timer1 = nullptr;
        QPushButton* Button1 = nullptr;
        QPushButton* Button3 = nullptr;
        QPushButton* RecordButton = nullptr;
        QPushButton* ProtocolButton = nullptr;
        QPushButton* ProtocolBackButton = nullptr;
        QPushButton* MassModelButton = nullptr;
        QFrame* Panel3 = nullptr;
        QFrame* ProtocolPanel = nullptr;
        std::array<QLineEdit*, 4> Edits{};
        QtPaintBox* PaintBox1 = nullptr;
        QtPaintBox* PaintBox2 = nullptr;
        QTreeWidget* LogTable = nullptr;

        static Controls Of(const MainWindow& window) {
            return {&window.Control<QtUpDown>("UpDown1"),
                    &window.Control<QTimer>("Timer1"),
                    &window.Control<QPushButton>("Button1"),
                    &window.Control<QPushButton>("Button3"),
                    &window.Control<QPushButton>("RecordButton"),
                    &window.Control<QPushButton>("ProtocolButton"),
                    &window.Control<QPushButton>("ProtocolBackButton"),
                    &window.Control<QPushButton>("MassModelButton"),
                    &window.Control<QFrame>("Panel3"),
                    &window.Control<QFrame>("ProtocolPanel"),
                    {&window.Control<QLineEdit>("Edit1"), &window.Control<QLineEdit>("Edit2"),
                     &window.Control<QLineEdit>("Edit3"), &window.Control<QLineEdit>("Edit4")},
                    &window.Control<QtPaintBox>("PaintBox1"),
                    &window.Control<QtPaintBox>("PaintBox2"),
                    &window.Control<QTreeWidget>("LogTable")};
        }
    };

    void SetUp() override {
        WindowTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The window fills the table when it is created; the expectations need it earlier.
        for (int p = model::FirstPosition; p <= model::LastPosition; ++p)
            for (const char* separator : {".", ","}) {
                const auto texts =
                    model::FormatObservedQuantities(model::ComputeObservedQuantities(p), separator);
                texts_[p][separator[0] == ','] = {QString::fromStdString(texts.Angle),
                                                  QString::fromStdString(texts.Distance),
                                                  QString::fromStdString(texts.Velocity),
                                                  QString::fromStdString(texts.Frequency)};
            }
    }

    // Shows the window as at start-up, but with its timer under the soak's control: the timer
    // runs with an interval it never reaches, and its ticks are delivered by hand.
    void startControlled() {
        form = std::make_unique<MainWindow>();
        controls_ = Controls::Of(*form);
        controls_.Timer1->setInterval(std::numeric_limits<int>::max());
        for (QToolButton* arrow :
             {controls_.UpDown1->NextButton(), controls_.UpDown1->PrevButton()}) {
            arrow->setAutoRepeatDelay(0);
            arrow->setAutoRepeatInterval(0);
        }
        // The pictures are compared pixel for pixel: at 100 %.
        form->Scaler().ActualPixels();
        form->showMaximized();
        QApplication::processEvents();
        sky_ = form->Control<QtImage>("Image1").Pixmap().toImage();
        axis_ = form->Control<QtImage>("Image3").Pixmap().toImage();
    }

    QWindow* window() const { return form->windowHandle(); }

    QPoint centreOf(const QWidget* widget) const {
        return widget->mapTo(form.get(), widget->rect().center());
    }

    // Through the window, as a user's click: whatever lies on top at that point gets it.
    void clickAt(const QWidget* widget) const {
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(widget));
    }

    // Presses an arrow and keeps it down until it has stepped `repeats` times (the press
    // included), then lets go. Returns the number of presses the arrow reported.
    int hold(QToolButton* arrow, int repeats, bool reachable) {
        int pressed = 0;
        const auto counting = QObject::connect(arrow, &QToolButton::pressed, [&] {
            // Like a user letting go right after the n-th step, whatever the timing.
            if (++pressed == repeats)
                arrow->setAutoRepeat(false);
        });
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(arrow));
        QElapsedTimer clock;
        clock.start();
        while (reachable && pressed < repeats && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(arrow));
        QObject::disconnect(counting);
        arrow->setAutoRepeat(true);
        return pressed;
    }

    // Whether a page lies over the measurement view's controls.
    static bool covered(const Expectation& expected) {
        return expected.infoShown || expected.protocolShown;
    }

    // A click where "Info" or "Protokoll" are, made on the log's page, lands on its
    // "Massenmodell" button and opens the mass model over it.
    void massModelUnderneath(const QWidget* clicked, Expectation& expected) const {
        const QWidget* button = controls_.MassModelButton;
        if (expected.protocolShown && !expected.massModelShown && button->isEnabled() &&
            button->rect().contains(button->mapFrom(form.get(), centreOf(clicked))))
            expected.massModelShown = true;
    }

    model::SpectrumTrace traceFrom(std::uint32_t seed, int position) const {
        model::RandomGenerator replay(seed);
        return model::GenerateSpectrum(model::RotationTable[position].VelocityKms, replay);
    }

    // Moves the expected position by up to `steps` steps; returns how many it really moved.
    static int stepExpected(Expectation& expected, int direction, int steps) {
        int moved = 0;
        for (int i = 0; i < steps; ++i) {
            const int next = expected.position + direction;
            if (next < model::FirstPosition || next > model::LastPosition)
                break;
            expected.position = next;
            ++moved;
        }
        return moved;
    }

    // Sends one event and updates the expectation; returns the number of spectra it should draw.
    int perform(Event event, std::mt19937& random, Expectation& expected, Counts& counts) {
        int updates = 0;
        int spectra = 0;
        switch (event) {
        case Event::ClickNext:
        case Event::ClickPrev: {
            const bool next = event == Event::ClickNext;
            clickAt(next ? controls_.UpDown1->NextButton() : controls_.UpDown1->PrevButton());
            if (!covered(expected))
                updates = stepExpected(expected, next ? 1 : -1, 1);
            counts.stepsByClick += updates;
            break;
        }
        case Event::HoldNext:
        case Event::HoldPrev: {
            const bool next = event == Event::HoldNext;
            // Mostly a short hold, now and then one from end to end.
            const std::uint32_t longest = random() % 8 == 0 ? LongestHold : ShortHold;
            const int repeats = 1 + static_cast<int>(random() % longest);
            const bool reachable = !covered(expected);
            const int pressed =
                hold(next ? controls_.UpDown1->NextButton() : controls_.UpDown1->PrevButton(),
                     repeats, reachable);
            if (reachable && pressed != repeats)
                heldWrong_ = "the held arrow stepped " + std::to_string(pressed) + " times, not " +
                             std::to_string(repeats);
            if (reachable)
                updates = stepExpected(expected, next ? 1 : -1, repeats);
            counts.stepsByHold += updates;
            break;
        }
        case Event::ArrowKey: {
            static constexpr std::array<Qt::Key, 4> Keys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                                         Qt::Key_Down};
            const Qt::Key key = Keys[random() % Keys.size()];
            // Keys go where the keyboard focus is; only the up-down control steps on them.
            const bool focused = form->focusWidget() == controls_.UpDown1;
            QTest::keyClick(window(), key);
            if (focused) {
                const int direction = key == Qt::Key_Right || key == Qt::Key_Up ? 1 : -1;
                updates = stepExpected(expected, direction, 1);
                counts.stepsByKey += updates;
            } else {
                ++counts.keysElsewhere;
            }
            break;
        }
        case Event::Tab:
            QTest::keyClick(window(), Qt::Key_Tab);
            break;
        case Event::Info:
            clickAt(controls_.Button1);
            // While a page is up it covers "Info" too.
            if (!covered(expected)) {
                ++counts.infoPages;
                expected.infoShown = true;
            }
            massModelUnderneath(controls_.Button1, expected);
            break;
        case Event::Zurueck:
            clickAt(controls_.Button3);
            expected.infoShown = false;
            break;
        case Event::Tick: {
            QTimerEvent tick(controls_.Timer1->timerId());
            QApplication::sendEvent(controls_.Timer1, &tick);
            spectra = 1;
            ++counts.ticks;
            break;
        }
        case Event::HideShow:
            form->hide();
            QApplication::processEvents();
            form->showMaximized();
            break;
        case Event::Record:
            clickAt(controls_.RecordButton);
            if (!covered(expected)) {
                expected.recorded.insert(expected.position);
                ++counts.records;
            }
            break;
        case Event::KeyM: {
            // M records while the telescope control has the focus, whatever covers it.
            const bool focused = form->focusWidget() == controls_.UpDown1;
            QTest::keyClick(window(), Qt::Key_M);
            if (focused) {
                expected.recorded.insert(expected.position);
                ++counts.records;
            }
            break;
        }
        case Event::Protocol:
            clickAt(controls_.ProtocolButton);
            if (!covered(expected)) {
                ++counts.protocolPages;
                expected.protocolShown = true;
            } else {
                massModelUnderneath(controls_.ProtocolButton, expected);
            }
            break;
        case Event::ProtocolBack:
            clickAt(controls_.ProtocolBackButton);
            if (expected.massModelShown)
                expected.massModelShown = false;
            else
                expected.protocolShown = false;
            break;
        case Event::LocaleChange: {
            const bool german = random() % 2 == 0;
            QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany)
                                       : QLocale(QLocale::English, QLocale::UnitedStates));
            QEvent change(QEvent::LocaleChange);
            QApplication::sendEvent(form.get(), &change);
            expected.separatorForNextUpdate = german ? "," : ".";
            break;
        }
        }
        QApplication::processEvents();
        if (updates > 0)
            expected.separatorShown = expected.separatorForNextUpdate;
        return spectra + updates;
    }

    Event pick(std::mt19937& random, const Expectation& expected) const {
        int total = 0;
        for (const Weighted& w : Mix)
            total += w.weight;
        for (;;) {
            int draw = static_cast<int>(random() % static_cast<std::uint32_t>(total));
            for (const Weighted& w : Mix) {
                if (draw < w.weight) {
                    // A user can press "Zurück" only while it is on screen.
                    if (w.event == Event::Zurueck && !expected.infoShown)
                        break;
                    if (w.event == Event::ProtocolBack && !expected.protocolShown)
                        break;
                    return w.event;
                }
                draw -= w.weight;
            }
        }
    }

    // Checks the spot and its two lines pixel by pixel, the first time a position is drawn.
    static std::string checkBeamShape(const QImage& overlay, int position) {
        const int r = SpotColumn(position);
        std::ostringstream problems;
        const auto isRed = [&](int x, int y) {
            return reinterpret_cast<const QRgb*>(overlay.constScanLine(y))[x] == RedPixel;
        };
        for (int y = 0; y < overlay.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
            int outsideSpot = 0;
            bool onLeftLine = false;
            bool onRightLine = false;
            for (int x = 0; x < overlay.width(); ++x) {
                if (line[x] == Transparent)
                    continue;
                if (line[x] != RedPixel) {
                    problems << "beam pixel (" << x << "," << y << ") is not red; ";
                    return problems.str();
                }
                if (x >= r - 8 && x <= r + 7 && y >= 99 && y <= 110)
                    continue;
                ++outsideSpot;
                // Right rim to the spot's left end, left rim to its right end; both lines are
                // steeper than 45 degrees, so one pixel a row, within half a pixel of the ideal.
                const bool left = y >= 106 && y <= 665 &&
                                  std::abs(x - LineX(420, 665, r - 8, 105, y)) <= 0.5 + 1e-9;
                const bool right = y >= 106 && y <= 665 &&
                                   std::abs(x - LineX(378, 665, r + 8, 105, y)) <= 0.5 + 1e-9;
                if (!left && !right) {
                    problems << "red at (" << x << "," << y << ") off the spot and the lines; ";
                    return problems.str();
                }
                onLeftLine = onLeftLine || left;
                onRightLine = onRightLine || right;
            }
            if (y > 110 && y <= 665 && (!onLeftLine || !onRightLine || outsideSpot > 2))
                problems << "row " << y << " does not carry exactly the two lines; ";
        }
        for (int x = r - 12; x <= r + 12; ++x)
            if (isRed(x, 105) != (x >= r - 8 && x <= r + 7))
                problems << "spot's middle row wrong at column " << x << "; ";
        for (int y = 95; y <= 114; ++y)
            if (isRed(r, y) != (y >= 99 && y <= 110))
                problems << "spot's middle column wrong at row " << y << "; ";
        if (!isRed(420, 665) || !isRed(378, 665))
            problems << "the lines do not start at the rim points; ";
        return problems.str();
    }

    static std::string checkTrace(const QImage& overlay, const model::SpectrumTrace& trace) {
        std::ostringstream problems;
        const auto y = [&](int channel) { return 86 - trace.Heights[channel - 1]; };
        int topRow = -1;
        int topColumn = -1;
        int onTopRow = 0;
        for (int row = 0; row < overlay.height(); ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(overlay.constScanLine(row));
            for (int x = 0; x < overlay.width(); ++x) {
                if (line[x] == Transparent)
                    continue;
                if (line[x] != BluePixel) {
                    problems << "trace pixel (" << x << "," << row << ") is not blue; ";
                    return problems.str();
                }
                if (x > 200) {
                    problems << "trace at column " << x << ", past channel 210; ";
                    return problems.str();
                }
                // A column only carries the lines to and from its own sample.
                const int i = x + 10;
                int low = std::min(y(i - 1), y(i));
                int high = std::max(y(i - 1), y(i));
                if (i < 210) {
                    low = std::min(low, y(i + 1));
                    high = std::max(high, y(i + 1));
                }
                if (x <= 1) {
                    low = std::min({low, 84, y(1)});
                    high = std::max({high, 84, y(1)});
                }
                if (row < low || row > high) {
                    problems << "stray trace pixel (" << x << "," << row << "); ";
                    return problems.str();
                }
                if (topRow < 0) {
                    topRow = row;
                    topColumn = x;
                }
                if (row == topRow)
                    ++onTopRow;
            }
        }
        for (int i = 10; i <= 209; ++i)
            if (reinterpret_cast<const QRgb*>(overlay.constScanLine(y(i)))[i - 10] != BluePixel)
                problems << "channel " << i << " is not at (" << i - 10 << "," << y(i) << "); ";
        if (onTopRow != 1 || topColumn != trace.PeakChannel - 10 ||
            topRow != y(trace.PeakChannel) || topRow > 86 - 56)
            problems << "peak at column " << topColumn << " row " << topRow << " (" << onTopRow
                     << " pixels), expected alone at column " << trace.PeakChannel - 10 << "; ";
        return problems.str();
    }

    std::string violations(const Expectation& expected) {
        std::ostringstream problems;
        const int position = controls_.UpDown1->Position();
        if (position < model::FirstPosition || position > model::LastPosition)
            problems << "up-down position " << position << " out of 1..57; ";
        if (position != expected.position)
            problems << "up-down position " << position << ", expected " << expected.position
                     << "; ";
        if (form->Form().State().Position != position)
            problems << "CurrentPosition " << form->Form().State().Position
                     << " differs from the up-down's " << position << "; ";
        if (!problems.str().empty())
            return problems.str(); // the rest would only repeat it
        if (controls_.Panel3->isHidden() == expected.infoShown)
            problems << "info page " << (expected.infoShown ? "hidden" : "shown") << "; ";
        if (controls_.ProtocolPanel->isHidden() == expected.protocolShown)
            problems << "log page " << (expected.protocolShown ? "hidden" : "shown") << "; ";
        problems << logViolations(expected);
        if (QString::fromStdString(form->Form().State().DecimalSeparator) !=
            expected.separatorForNextUpdate)
            problems << "decimal separator " << form->Form().State().DecimalSeparator << "; ";

        const auto& texts = texts_[position][expected.separatorShown == ","];
        const std::array<QLineEdit*, 4>& edits = controls_.Edits;
        for (std::size_t i = 0; i < edits.size(); ++i)
            if (edits[i]->text() != texts[i])
                problems << edits[i]->objectName().toStdString() << " shows \""
                         << edits[i]->text().toStdString() << "\", expected \""
                         << texts[i].toStdString() << "\"; ";

        if (form->Form().State().Noise.Seed() != expected.seed)
            problems << "noise generator at " << form->Form().State().Noise.Seed() << ", expected "
                     << expected.seed << "; ";

        const QImage& beam = controls_.PaintBox1->Overlay();
        std::optional<QImage>& reference = beams_[position];
        if (!reference) {
            const std::string shape = checkBeamShape(beam, position);
            if (!shape.empty())
                return problems.str() + shape;
            reference = beam.copy();
        } else if (beam != *reference) {
            problems << "beam differs from the one drawn before at position " << position << ": "
                     << checkBeamShape(beam, position);
        }
        problems << checkTrace(controls_.PaintBox2->Overlay(), expected.trace);
        return problems.str();
    }

    // The log's table: one row per recorded position, sorted by distance (so from the right end
    // of the galaxy to the left), with the angle in the form's separator.
    std::string logViolations(const Expectation& expected) const {
        const QTreeWidget* table = controls_.LogTable;
        std::ostringstream problems;
        if (table->topLevelItemCount() != static_cast<int>(expected.recorded.size()))
            return "the log has " + std::to_string(table->topLevelItemCount()) +
                   " rows, expected " + std::to_string(expected.recorded.size()) + "; ";
        int row = 0;
        const bool comma = expected.separatorForNextUpdate == ",";
        for (auto it = expected.recorded.rbegin(); it != expected.recorded.rend(); ++it, ++row) {
            if (table->topLevelItem(row)->text(0) != QString::number(*it))
                problems << "log row " << row << " is position "
                         << table->topLevelItem(row)->text(0).toStdString() << ", expected " << *it
                         << "; ";
            if (table->topLevelItem(row)->text(1) != texts_[*it][comma][0])
                problems << "log row " << row << " shows the angle "
                         << table->topLevelItem(row)->text(1).toStdString() << "; ";
        }
        return problems.str();
    }

    // The pixels on screen: the pictures with the drawings over them, or a page.
    std::string screenViolations(const Expectation& expected) {
        const QImage shown = form->screen()
                                 ->grabWindow(form->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        if (expected.protocolShown)
            return shown.pixel(10, 700) == qRgb(88, 88, 88)
                       ? ""
                       : "the log page does not cover the sky; ";
        // The group boxes cover the sky picture's last six columns.
        const QRect skyArea(0, 0, 794, 720);
        const QRect axisArea(controls_.PaintBox2->mapTo(form.get(), QPoint(0, 0)),
                             controls_.PaintBox2->size());
        if (expected.infoShown) {
            if (withoutZurueck(shown.copy(skyArea)) != infoSky_ ||
                shown.copy(axisArea) != infoAxis_)
                return "the info page does not look as it did before; ";
            return {};
        }
        const auto composed = [](QImage picture, const QImage& overlay, const QRect& area) {
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            QPainter painter(&picture);
            painter.drawImage(0, 0, overlay);
            painter.end();
            return picture.copy(0, 0, area.width(), area.height());
        };
        std::string problems;
        if (shown.copy(skyArea) != composed(sky_, controls_.PaintBox1->Overlay(), skyArea))
            problems += "the sky on screen is not the picture with the beam over it; ";
        if (shown.copy(axisArea) != composed(axis_, controls_.PaintBox2->Overlay(), axisArea))
            problems += "the spectrum on screen is not the axis with the trace over it; ";
        return problems;
    }

    // The page without "Zurück": it has the focus on the page and shows its focus frame once
    // the keyboard has been used, which the start of the run has not.
    QImage withoutZurueck(QImage page) const {
        const QRect button(controls_.Button3->mapTo(form.get(), QPoint(0, 0)),
                           controls_.Button3->size());
        QPainter painter(&page);
        painter.fillRect(button, Qt::black);
        return page;
    }

    // The info page as it looks at start, to compare later grabs under it with.
    void recordInfoPage() {
        clickAt(controls_.Button1);
        QApplication::processEvents();
        const QImage shown = form->screen()
                                 ->grabWindow(form->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        infoSky_ = withoutZurueck(shown.copy(0, 0, 794, 720));
        infoAxis_ = shown.copy(QRect(controls_.PaintBox2->mapTo(form.get(), QPoint(0, 0)),
                                     controls_.PaintBox2->size()));
        clickAt(controls_.Button3);
        QApplication::processEvents();
    }

    std::array<std::array<std::array<QString, 4>, 2>, model::LastPosition + 1> texts_;
    std::array<std::optional<QImage>, model::LastPosition + 1> beams_;
    QImage sky_;
    QImage axis_;
    QImage infoSky_;
    QImage infoAxis_;
    std::string heldWrong_;
    Controls controls_;
};

TEST_F(Soak, RandomUserAndTimerEventsKeepTheWindowConsistentWithTheModel) {
    std::uint32_t seed = DefaultSoakSeed;
    std::uint64_t events = DefaultSoakEvents;
    ASSERT_NO_THROW({
        seed = static_cast<std::uint32_t>(EnvNumber("ROTATIONSKURVE_SOAK_SEED").value_or(seed));
        events = EnvNumber("ROTATIONSKURVE_SOAK_EVENTS").value_or(events);
    });
    std::cout << "soak seed " << seed << ", " << events << " events" << std::endl;
    RecordProperty("soak_seed", std::to_string(seed));

    // The independent column formula agrees with known spots before it judges the window.
    ASSERT_EQ(SpotColumn(1), 33);
    ASSERT_EQ(SpotColumn(18), 308);
    ASSERT_EQ(SpotColumn(29), 400);
    ASSERT_EQ(SpotColumn(57), 767);

    startControlled();
    Expectation expected;
    expected.seed = SeedAfterDraws(0, DrawsPerSpectrum);
    expected.trace = traceFrom(0, expected.position);
    ASSERT_EQ(violations(expected), "") << "at start";
    ASSERT_EQ(screenViolations(expected), "") << "at start";
    recordInfoPage();
    ASSERT_EQ(violations(expected), "") << "after a look at the info page";
    ASSERT_FALSE(infoSky_.isNull());
    ASSERT_NE(infoSky_.pixel(308, 105), RedPixel) << "the page hides the beam";

    std::mt19937 random(seed);
    Counts counts;
    std::deque<std::string> recent;
    for (std::uint64_t index = 1; index <= events; ++index) {
        const Event event = pick(random, expected);
        const std::uint32_t before = form->Form().State().Noise.Seed();
        const int spectra = perform(event, random, expected, counts);
        expected.seed = SeedAfterDraws(before, DrawsPerSpectrum * spectra);
        if (spectra > 0)
            expected.trace = traceFrom(SeedAfterDraws(before, DrawsPerSpectrum * (spectra - 1)),
                                       expected.position);

        recent.push_back(std::to_string(index) + ": " + Name(event) + " -> position " +
                         std::to_string(expected.position));
        if (recent.size() > 8)
            recent.pop_front();

        std::string problems = heldWrong_ + violations(expected);
        if (problems.empty() && (index % GrabEvery == 0 || index == events)) {
            problems = screenViolations(expected);
            ++counts.grabs;
        }
        if (!problems.empty()) {
            std::string history;
            for (const std::string& line : recent)
                history += "  " + line + "\n";
            FAIL() << "soak seed " << seed << ", event " << index << " (" << Name(event)
                   << "): " << problems << "\nreplay: ROTATIONSKURVE_SOAK_SEED=" << seed
                   << " ROTATIONSKURVE_SOAK_EVENTS=" << index << "\nlast events:\n"
                   << history;
        }
    }
    std::cout << "steps: " << counts.stepsByClick << " by click, " << counts.stepsByHold
              << " by hold, " << counts.stepsByKey << " by key (" << counts.keysElsewhere
              << " keys went elsewhere); " << counts.ticks << " ticks, " << counts.infoPages
              << " info pages, " << counts.records << " records, " << counts.protocolPages
              << " log pages, " << counts.grabs << " screen grabs" << std::endl;
    // A run too short to hold an arrow or to see the info page proves less; the default does.
    if (events >= 2000) {
        EXPECT_GT(counts.stepsByKey, 0) << "arrow keys never reached the up-down control";
        EXPECT_GT(counts.stepsByHold, 0);
        EXPECT_GT(counts.infoPages, 0);
        EXPECT_GT(counts.records, 0);
        EXPECT_GT(counts.protocolPages, 0);
    }
}

} // namespace
