/*
 * Hands logical coordinates, current colours and scale to the raster functions.
 */
#include "ui/form/TCanvas.h"

namespace vcl {

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    RasterEllipse(pixels_, {x1, y1}, {x2, y2}, Pen.Color, Brush.Color, scale_);
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    RasterLine(pixels_, penPos_, {x, y}, Pen.Color, scale_);
    // A following LineTo starts here and paints the end pixel left out.
    penPos_ = {x, y};
}

} // namespace vcl
