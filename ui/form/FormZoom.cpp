#include "ui/form/FormZoom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zoom {

namespace {

constexpr std::array<double, 16> Steps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0,
                                       1.1,  1.25, 1.5, 1.75, 2.0,  2.5, 3.0, 4.0};

// Scales within this of a step count as that step: a fitted 0.9990 is not "below 1".
constexpr double StepTolerance = 0.005;

// A font size a tenth of a pixel short of the next whole pixel still gets it: 13 px at 99.9 %
// stays 13 px instead of dropping to 12 for a one-pixel narrower window.
constexpr double SizeSlack = 0.1;

double clampScale(double scale) {
    return std::clamp(scale, MinimumScale, MaximumScale);
}

} // namespace

double FitScale(int clientWidth, int clientHeight) {
    const double across = static_cast<double>(std::max(clientWidth, 0)) / AreaWidth;
    const double down = static_cast<double>(std::max(clientHeight, 0)) / AreaHeight;
    return clampScale(std::min(across, down));
}

int ScaledEdge(int design, double scale) {
    return static_cast<int>(std::lround(design * scale));
}

int ScaledPixelSize(int design, double scale) {
    if (design <= 0)
        return design;
    return std::max(1, static_cast<int>(std::floor(design * scale + SizeSlack)));
}

int CentringOffset(int client, int design, double scale) {
    return std::max(0, (client - ScaledEdge(design, scale)) / 2);
}

double StepUp(double scale) {
    for (const double step : Steps)
        if (step > scale + StepTolerance)
            return step;
    return Steps.back();
}

double StepDown(double scale) {
    for (auto step = Steps.rbegin(); step != Steps.rend(); ++step)
        if (*step < scale - StepTolerance)
            return *step;
    return Steps.front();
}

void FormZoom::SetFixed(double scale) {
    mode_ = Mode::Fixed;
    fixed_ = clampScale(scale);
}

void FormZoom::ZoomIn(int clientWidth, int clientHeight) {
    SetFixed(StepUp(PlaceIn(clientWidth, clientHeight).scale));
}

void FormZoom::ZoomOut(int clientWidth, int clientHeight) {
    SetFixed(StepDown(PlaceIn(clientWidth, clientHeight).scale));
}

Placement FormZoom::PlaceIn(int clientWidth, int clientHeight) const {
    if (mode_ == Mode::Fixed)
        return {fixed_, 0, 0};
    const double scale = FitScale(clientWidth, clientHeight);
    return {scale, CentringOffset(clientWidth, AreaWidth, scale),
            CentringOffset(clientHeight, AreaHeight, scale)};
}

} // namespace zoom
