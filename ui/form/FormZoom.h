// How large the form's working area is drawn in its window: fitted to the window (the default),
// or at a chosen zoom. Pure arithmetic, so every edition that scales the form scales it alike.
#pragma once

namespace zoom {

// The working area every control lies in: columns 0..1024 and rows 0..719 at 100 %.
inline constexpr int AreaWidth = 1025;
inline constexpr int AreaHeight = 720;

// Below this the text would be unreadable anyway; a smaller window cuts the area instead.
inline constexpr double MinimumScale = 0.25;
inline constexpr double MaximumScale = 8.0;

// The largest scale at which the whole area fits a client area of this size, aspect kept.
[[nodiscard]] double FitScale(int clientWidth, int clientHeight);

// A design coordinate at the scale. Edges, not sizes, are scaled, so that controls that touch
// or overlap at 100 % still do.
[[nodiscard]] int ScaledEdge(int design, double scale);

// A font or pen size in whole pixels at the scale: whole pixels keep text crisp, and rounding
// down keeps text inside its scaled box. A positive size stays at least 1.
[[nodiscard]] int ScaledPixelSize(int design, double scale);

// Offset that centres `design` pixels drawn at the scale within `client` pixels; 0 when they
// do not fit, so the top-left corner stays on screen.
[[nodiscard]] int CentringOffset(int client, int design, double scale);

// The zoom steps of Ctrl+Plus and Ctrl+Minus: the next step above or below the scale shown.
[[nodiscard]] double StepUp(double scale);
[[nodiscard]] double StepDown(double scale);

// Where the area goes in the client area, and how large.
struct Placement {
    double scale = 1.0;
    int left = 0;
    int top = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The zoom the user chose. Fitting centres the area in the window; a fixed zoom keeps the
// classic anchoring at the client area's top-left corner, so 100 % is exactly the classic look.
class FormZoom {
public:
    enum class Mode { Fit, Fixed };

    void Fit() { mode_ = Mode::Fit; }
    void ActualPixels() { SetFixed(1.0); }
    void SetFixed(double scale);
    // One step from the scale shown now in a client area of this size.
    void ZoomIn(int clientWidth, int clientHeight);
    void ZoomOut(int clientWidth, int clientHeight);

    [[nodiscard]] Mode CurrentMode() const { return mode_; }
    [[nodiscard]] Placement PlaceIn(int clientWidth, int clientHeight) const;

private:
    Mode mode_ = Mode::Fit;
    double fixed_ = 1.0;
};

} // namespace zoom
