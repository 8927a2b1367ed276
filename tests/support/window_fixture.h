#pragma once

#include "ui/qt/MainWindow.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A fresh main window, shown as at start-up; each test makes its own, with its own state.
class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the window at 100 %; the first update runs as part of the showing.
    void start();
    // Creates and shows the window as the program does: fitted to the window.
    void startFitted();

    // What is on screen inside the window, as the user would see it.
    [[nodiscard]] QImage grabWindow() const;
    [[nodiscard]] QImage grabSky() const;
    [[nodiscard]] QImage grabSpectrum() const;

    // Presses and releases one arrow of the up-down control with the mouse.
    void clickNext() const;
    void clickPrev() const;
    // Presses and releases the button or check box with this form name with the mouse.
    void click(const char* formName) const;

    std::unique_ptr<MainWindow> form;
};

// The generator's state after `draws` more draws from `seed`.
std::uint32_t SeedAfterDraws(std::uint32_t seed, int draws);

// Columns of the given row where the image has exactly this colour.
std::vector<int> ColumnsWithColour(const QImage& image, int row, QRgb colour);

inline constexpr QRgb RedPixel = 0xFFFF0000;
inline constexpr QRgb BluePixel = 0xFF0000FF;
