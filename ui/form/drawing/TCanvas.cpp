#include "ui/form/drawing/TCanvas.h"

namespace vcl {

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    RasterEllipse(pixels_, {x1, y1}, {x2, y2}, Pen.Color, Brush.Color, scale_);
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    RasterLine(pixels_, penPos_, {x, y}, Pen.Color, scale_);
    penPos_ = {x, y};
}

TSmoothDrawing::TSmoothDrawing(TCanvas& canvas)
    : painter_(canvas.SmoothPainter()), image_(canvas.Image()), scale_(canvas.Scale()) {
    if (painter_ != nullptr)
        painter_->Begin(image_, scale_);
}

TSmoothDrawing::~TSmoothDrawing() {
    if (painter_ == nullptr)
        return;
    // Counted first, so that a painter which puts its drawing on screen itself can take the
    // change back.
    image_.MarkPainted({0, 0, image_.Width(), image_.Height()});
    painter_->End();
}

} // namespace vcl
