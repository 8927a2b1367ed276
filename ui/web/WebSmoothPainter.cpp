/*
 * Draws shapes and text on a scratch canvas between Begin and End. Begin loads the image's pixels
 * and sets the scale, the drawing calls then work in unscaled coordinates, and End delivers the
 * result and forgets the image. For the image shown on the page, both transfers run between the
 * two canvases; other images pass through a byte buffer. The context keeps its state between
 * calls, so each drawing call sets the colours, dashes or font it depends on.
 */
#include "ui/web/WebSmoothPainter.h"

#include "ui/web/CanvasPixels.h"

#include <emscripten/val.h>

#include <numbers>

namespace web {

using emscripten::val;

namespace {

std::string cssColour(vcl::TColor colour) {
    return "rgb(" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
           std::to_string(colour.b) + ")";
}

// Bold at 12 pixels gives: bold 12px "Rotationskurve Sans", sans-serif. The generic family takes
// over where the named one is not available.
std::string cssFont(const vcl::TTextFont& font) {
    return std::string(font.Bold ? "bold " : "") + std::to_string(font.PixelSize) +
           "px \"Rotationskurve Sans\", sans-serif";
}

// Each run through the scratch canvas may end by reading its pixels back, so the browser keeps
// them in memory for that.
val readBack() {
    val options = val::object();
    options.set("willReadFrequently", true);
    return options;
}

} // namespace

// The context is obtained from canvas_, so canvas_ must stay declared before context_ in the
// class: members are initialised in declaration order.
WebSmoothPainter::WebSmoothPainter(vcl::PixelImage& shown, val pageContext)
    : shown_(&shown), pageContext_(std::move(pageContext)),
      canvas_(val::global("document").call<val>("createElement", std::string("canvas"))),
      context_(canvas_.call<val>("getContext", std::string("2d"), readBack())) {}

void WebSmoothPainter::Begin(vcl::PixelImage& image, double scale) {
    image_ = &image;
    if (&image == shown_) {
        // The page's canvas holds the shown pixels once what changed is put there; the scratch
        // canvas takes them from it without a detour through the program's memory.
        PutChanged(pageContext_, image, straight_);
        // Setting the size clears the canvas and resets its context even if the size stays the
        // same, so the copy below starts from transparent pixels and an identity transform.
        canvas_.set("width", image.Width());
        canvas_.set("height", image.Height());
        context_.call<void>("drawImage", pageContext_["canvas"], 0, 0);
    } else {
        PutPixels(canvas_, image, straight_);
    }
    // The scale comes after the pixels are in, since it would enlarge the copy above too, and
    // resizing would reset it. With a scale of 2, a rectangle at 10 with width 5 covers pixels 20
    // to 30.
    context_.call<void>("setTransform", scale, 0, 0, scale, 0, 0);
    context_.set("lineCap", std::string("butt"));
    context_.set("lineJoin", std::string("miter"));
}

void WebSmoothPainter::End() {
    // An End without a Begin, or a second End, does nothing.
    if (image_ == nullptr)
        return;
    if (image_ == shown_) {
        // Straight onto the page, pixel for pixel; the paint box has nothing left to put there.
        pageContext_.set("globalCompositeOperation", std::string("copy"));
        // Under "copy" the scratch pixels replace the page's, transparent ones included, instead
        // of blending over them. The mode is put back afterwards because the page's context
        // outlives this drawing.
        pageContext_.call<void>("drawImage", canvas_, 0, 0);
        pageContext_.set("globalCompositeOperation", std::string("source-over"));
        image_->TakeChanged();
    } else {
        TakePixels(canvas_, *image_, straight_);
    }
    image_ = nullptr;
}

void WebSmoothPainter::FillRect(const vcl::TRectF& rect, vcl::TColor colour) {
    context_.set("fillStyle", cssColour(colour));
    context_.call<void>("fillRect", rect.left, rect.top, rect.width, rect.height);
}

void WebSmoothPainter::paint(const std::optional<vcl::TStroke>& stroke,
                             const std::optional<vcl::TColor>& fill) {
    // The fill goes first, so that the inner half of the outline lies on top of it.
    if (fill) {
        context_.set("fillStyle", cssColour(*fill));
        context_.call<void>("fill");
    }
    if (stroke) {
        context_.set("strokeStyle", cssColour(stroke->Color));
        context_.set("lineWidth", stroke->Width);
        val dashes = val::array();
        // The list is set for every stroke, as the context would otherwise keep the previous
        // dashes; an empty one draws a solid line. Dash 4, Gap 2 and Dot 1 give 4, 2, 1, 2.
        if (stroke->Dash > 0 && stroke->Width > 0) {
            dashes.call<void>("push", stroke->Dash);
            dashes.call<void>("push", stroke->Gap);
            if (stroke->Dot > 0) {
                dashes.call<void>("push", stroke->Dot);
                dashes.call<void>("push", stroke->Gap);
            }
        }
        context_.call<void>("setLineDash", dashes);
        context_.call<void>("stroke");
    }
}

void WebSmoothPainter::Path(const std::vector<vcl::TPointF>& points, bool closed,
                            const std::optional<vcl::TStroke>& stroke,
                            const std::optional<vcl::TColor>& fill) {
    if (points.empty())
        return;
    context_.call<void>("beginPath");
    context_.call<void>("moveTo", points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        context_.call<void>("lineTo", points[i].x, points[i].y);
    if (closed)
        context_.call<void>("closePath");
    paint(stroke, fill);
}

void WebSmoothPainter::Ellipse(vcl::TPointF centre, double radiusX, double radiusY,
                               const std::optional<vcl::TStroke>& stroke,
                               const std::optional<vcl::TColor>& fill) {
    // Without a new path, the shapes drawn earlier would be filled and stroked again.
    context_.call<void>("beginPath");
    context_.call<void>("ellipse", centre.x, centre.y, radiusX, radiusY, 0, 0,
                        2 * std::numbers::pi);
    paint(stroke, fill);
}

void WebSmoothPainter::Text(const std::string& text, vcl::TPointF anchor,
                            const vcl::TTextFont& font, vcl::TColor colour,
                            vcl::THorizontalAlign align, bool vertical) {
    context_.call<void>("save");
    context_.set("font", cssFont(font));
    context_.set("fillStyle", cssColour(colour));
    context_.set("textBaseline", std::string("alphabetic"));
    context_.set("textAlign", std::string(align == vcl::THorizontalAlign::Left     ? "left"
                                          : align == vcl::THorizontalAlign::Centre ? "center"
                                                                                   : "right"));
    // Moving the origin to the anchor lets the text turn about that point. The negative quarter
    // turn makes it read upwards, and the restore keeps both changes from adding up over several
    // texts.
    context_.call<void>("translate", anchor.x, anchor.y);
    if (vertical)
        context_.call<void>("rotate", -std::numbers::pi / 2);
    context_.call<void>("fillText", text, 0, 0);
    context_.call<void>("restore");
}

// The width is in the same unscaled units as the drawing coordinates, since measuring ignores the
// transform.
double WebSmoothPainter::TextWidth(const std::string& text, const vcl::TTextFont& font) {
    context_.call<void>("save");
    context_.set("font", cssFont(font));
    const double width = context_.call<val>("measureText", text)["width"].as<double>();
    context_.call<void>("restore");
    return width;
}

} // namespace web
