// The keyboard focus is marked on every kind of control the form has, and the mark stands out
// by at least 3 : 1 in the contrast ratio of the accessibility guidelines, as they measure a
// focus mark: each control is drawn without and with the focus, the pixels that change are the
// mark, and each is compared with the colour it had before, which is what lies next to the mark.
// A mark passes when these pixels make a solid line around the changed area: the classic dotted
// line makes half of one, and its dots had 2.7 : 1 on the grey panels.
#include "window_fixture.h"

#include <QFrame>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>

namespace {

// The relative luminance of a colour in sRGB.
double RelativeLuminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

enum class Page { Measurement, Log, Explanation, MassModel };

struct FocusCase {
    const char* kind;
    Page page;
    const char* control;
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.kind << " " << c.control;
}

// What changes when the control takes the focus.
struct Measured {
    int changed = 0;
    // Changed pixels whose new colour has at least 3 : 1 against their old one.
    int contrasting = 0;
    // The length of a line around all changed pixels.
    int perimeter = 0;
    // The most common change: the mark's colour and what was there before.
    QRgb mark = 0;
    QRgb before = 0;
};

class FocusMark : public WindowTest,
                  public testing::WithParamInterface<std::tuple<FocusCase, double>> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        const FocusCase& c = std::get<0>(GetParam());
        if (c.page != Page::Measurement) {
            form->Form().Protocol().Record(42);
            click("ProtocolButton");
        }
        if (c.page == Page::Explanation)
            click("ExplainButton");
        if (c.page == Page::MassModel)
            click("MassModelButton");
        while (form->Scaler().Scale() < std::get<1>(GetParam()) - 1e-9)
            form->Scaler().ZoomIn();
        QApplication::processEvents();
    }

    // What the control looks like on screen, with a margin for marks drawn around it.
    [[nodiscard]] QImage shown(const QWidget& control) const {
        constexpr int Margin = 4;
        const QRect area(control.mapTo(form.get(), QPoint(0, 0)), control.size());
        return form->grab(area.adjusted(-Margin, -Margin, Margin, Margin))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Draws the control without and with the keyboard's focus and compares the two, pixel by
    // pixel, as the accessibility guidelines measure a focus mark: the same pixels unfocused
    // and focused.
    Measured measure(QWidget& control) const {
        if (QWidget* focused = form->focusWidget())
            focused->clearFocus();
        QApplication::processEvents();
        const QImage without = shown(control);
        control.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(control.hasFocus());
        const QImage with = shown(control);
        std::map<std::pair<QRgb, QRgb>, int> changes;
        Measured measured;
        QRect changedArea;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                const QRgb now = with.pixel(x, y);
                const QRgb was = without.pixel(x, y);
                if (now == was)
                    continue;
                ++measured.changed;
                ++changes[{now, was}];
                changedArea |= QRect(x, y, 1, 1);
                if (ContrastRatio(now, was) >= 3.0)
                    ++measured.contrasting;
            }
        measured.perimeter = 2 * (changedArea.width() + changedArea.height());
        if (!changes.empty()) {
            const auto most = std::max_element(changes.begin(), changes.end(),
                                               [](auto a, auto b) { return a.second < b.second; });
            measured.mark = most->first.first;
            measured.before = most->first.second;
        }
        return measured;
    }
};

TEST_P(FocusMark, StandsOutByThreeToOneAllAround) {
    const FocusCase& c = std::get<0>(GetParam());
    QWidget& control = form->Control<QWidget>(c.control);
    ASSERT_TRUE(control.isVisible());
    const Measured m = measure(control);
    ASSERT_GT(m.changed, 0) << "the focus shows";
    // A solid line around the mark's area, not dots: a dotted line has half of this.
    EXPECT_GE(m.contrasting, m.perimeter * 3 / 4)
        << "changed " << m.changed << " pixels, most of them to " << std::hex
        << (m.mark & 0xffffffU) << " from " << (m.before & 0xffffffU) << std::dec << ", "
        << ContrastRatio(m.mark, m.before) << " : 1";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusMark,
    testing::Combine(testing::Values(FocusCase{"button", Page::Measurement, "Button1"},
                                     FocusCase{"button", Page::Measurement, "RecordButton"},
                                     FocusCase{"up-down", Page::Measurement, "UpDown1"},
                                     FocusCase{"read-only", Page::Measurement, "Edit1"},
                                     FocusCase{"read-only", Page::Measurement, "Edit3"},
                                     FocusCase{"table", Page::Log, "LogTable"},
                                     FocusCase{"edit", Page::Log, "NameEdit"},
                                     FocusCase{"check box", Page::Log, "KeplerCheckBox"},
                                     FocusCase{"button", Page::Log, "CopyButton"},
                                     FocusCase{"text", Page::Explanation, "ExplainText"},
                                     FocusCase{"button", Page::Explanation, "ExplainBackButton"},
                                     FocusCase{"slider", Page::MassModel, "MassToLightTrackBar"},
                                     FocusCase{"check box", Page::MassModel, "GasCurveCheckBox"},
                                     FocusCase{"button", Page::MassModel, "BestFitButton"},
                                     FocusCase{"text", Page::MassModel, "MassFiguresText"}),
                     testing::Values(1.0, 1.25)),
    [](const testing::TestParamInfo<std::tuple<FocusCase, double>>& info) {
        return std::string(std::get<0>(info.param).control) + "_at_" +
               std::to_string(std::lround(std::get<1>(info.param) * 100));
    });

} // namespace
