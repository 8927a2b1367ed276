// Draws the form's working area (0..1024 x 0..719) at the zoom the user chose, by laying out the
// real widgets again: every control's geometry and every font's pixel size are scaled from their
// design values, pictures and drawings follow at the screen's resolution. Real widgets, rather
// than a scaled picture of them, keep the keyboard focus, clicks and what screen readers report
// in step with the screen.
#pragma once

#include "ui/form/FormZoom.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class FormScaler : public QObject {
public:
    // Reads the design geometry of every control inside `window` as the form description left
    // it; call once, right after the form has been built.
    explicit FormScaler(QWidget* window);

    // Lays the form out for the window's client area; does nothing when nothing would change.
    // `force` lays out again anyway, for a new device pixel ratio.
    void Apply(bool force = false);

    void Fit();
    void ActualPixels();
    void ZoomIn();
    void ZoomOut();

    [[nodiscard]] zoom::FormZoom::Mode Mode() const { return zoom_.CurrentMode(); }
    [[nodiscard]] double Scale() const { return applied_.scale; }
    // Where the working area's top-left corner lies in the client area.
    [[nodiscard]] QPoint Origin() const { return {applied_.left, applied_.top}; }
    // A control's design geometry, relative to its parent, as the form description gives it.
    [[nodiscard]] QRect DesignGeometry(const QWidget* widget) const;

    // Called after the drawing surfaces have been made anew at another size or scale.
    void SetRedrawHandler(std::function<void()> redraw) { redraw_ = std::move(redraw); }

    // Every pixel length of a style sheet at the scale: fonts, borders, padding.
    [[nodiscard]] static QString ScaledStyleSheet(const QString& design, double scale);

private:
    struct Designed {
        QPointer<QWidget> widget;
        QRect geometry;
        bool onWindow; // a direct child of the window, placed at the area's origin
    };
    void collect(QWidget* container, bool onWindow);

    QWidget* window_;
    std::vector<Designed> designed_;
    QString designStyleSheet_;
    zoom::FormZoom zoom_;
    zoom::Placement applied_;
    bool laidOut_ = false;
    std::function<void()> redraw_;
};
