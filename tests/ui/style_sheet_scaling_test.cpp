// The form's style sheet at a zoom: every pixel length scaled as the layout scales it, and
// nothing else touched.
#include "ui/qt/FormScaler.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs FormScaler::ScaledStyleSheet over pairs of design text and zoom factor and compares the
// whole result, so a change to units, colours or spacing fails as surely as a wrong length. The
// value-parameterised fixture hands each case to the one test body.
struct StyleCase {
    const char* design;
    double scale;
    const char* scaled;
};

// googletest finds this by the argument's type, so it must stay in StyleCase's namespace.
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << '"' << c.design << "\" at " << c.scale;
}

class ScaledStyleSheet : public testing::TestWithParam<StyleCase> {};

TEST_P(ScaledStyleSheet, ScalesPixelLengthsOnly) {
    const StyleCase& c = GetParam();
    EXPECT_EQ(FormScaler::ScaledStyleSheet(QString::fromUtf8(c.design), c.scale).toStdString(),
              c.scaled);
}

// At 1.5, padding 2px 4px becomes 3px 6px, but a 1px border gives 1.5 and must stay 1px, not round
// up to 2px.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ScaledStyleSheet,
    testing::Values(StyleCase{"QTreeWidget { font: 13px \"MS Sans Serif\"; }", 2.0,
                              "QTreeWidget { font: 26px \"MS Sans Serif\"; }"},
                    StyleCase{"QHeaderView { font: bold 13px \"MS Sans Serif\"; }", 1.0,
                              "QHeaderView { font: bold 13px \"MS Sans Serif\"; }"},
                    StyleCase{"border: 1px solid; margin: 0px; padding:2px 4px", 1.5,
                              "border: 1px solid; margin: 0px; padding:3px 6px"},
                    StyleCase{"font-weight: 700; color: #00ff80; x: 12pt", 2.0,
                              "font-weight: 700; color: #00ff80; x: 12pt"},
                    StyleCase{"width: 10px", 0.5, "width: 5px"},
                    StyleCase{"h:120px", 3.0, "h:360px"}, StyleCase{"", 2.0, ""},
                    StyleCase{"7px", 2.0, "14px"}, StyleCase{"Ä 13px ü", 2.0, "Ä 26px ü"}));

} // namespace
