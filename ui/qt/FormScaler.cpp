#include "ui/qt/FormScaler.h"

#include "ui/qt/QtPaintBox.h"

#include <QFrame>
#include <QGroupBox>

namespace {

// Controls that hold other controls of the form. Anything else lays out its own insides (the
// up-down control its arrows, an edit its text), so the scaler leaves them alone.
bool holdsControls(const QWidget* widget) {
    const QMetaObject* kind = widget->metaObject();
    return qobject_cast<const QGroupBox*>(widget) != nullptr || kind == &QFrame::staticMetaObject ||
           kind == &QWidget::staticMetaObject;
}

QRect scaled(const QRect& design, double scale) {
    const int left = zoom::ScaledEdge(design.x(), scale);
    const int top = zoom::ScaledEdge(design.y(), scale);
    const int right = zoom::ScaledEdge(design.x() + design.width(), scale);
    const int bottom = zoom::ScaledEdge(design.y() + design.height(), scale);
    return {left, top, right - left, bottom - top};
}

} // namespace

FormScaler::FormScaler(QWidget* window)
    : QObject(window), window_(window), designStyleSheet_(window->styleSheet()) {
    collect(window, true);
    // The first layout sets the sheet at its scale. Were the design sheet left on, showing the
    // window would polish every control with it, only for that layout to polish them all again.
    window->setStyleSheet(QString());
}

void FormScaler::collect(QWidget* container, bool onWindow) {
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget->isWindow())
            continue;
        designed_.push_back({widget, widget->geometry(), onWindow});
        if (holdsControls(widget))
            collect(widget, false);
    }
}

QRect FormScaler::DesignGeometry(const QWidget* widget) const {
    for (const Designed& each : designed_)
        if (each.widget == widget)
            return each.geometry;
    return {};
}

QString FormScaler::ScaledStyleSheet(const QString& design, double scale) {
    // A plain scan for "<digits>px": a regular expression would load and compile PCRE during
    // start-up for this one pattern, half a megabyte of resident code.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QStringView text(design);
    QString result;
    result.reserve(design.size());
    for (qsizetype at = 0; at < text.size();) {
        if (!isDigit(text[at])) {
            result += text[at++];
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const QStringView number = text.sliced(at, end - at);
        if (text.sliced(end).startsWith(u"px"))
            result += QString::number(zoom::ScaledPixelSize(number.toInt(), scale));
        else
            result += number;
        at = end;
    }
    return result;
}

void FormScaler::Apply(bool force) {
    const zoom::Placement placement = zoom_.PlaceIn(window_->width(), window_->height());
    if (laidOut_ && placement == applied_ && !force)
        return;
    const bool rescaled = !laidOut_ || placement.scale != applied_.scale || force;
    if (rescaled) {
        // Setting a style sheet restyles every control: only when a pixel size really changes.
        const QString styleSheet = ScaledStyleSheet(designStyleSheet_, placement.scale);
        if (styleSheet != window_->styleSheet())
            window_->setStyleSheet(styleSheet);
    }
    for (const Designed& each : designed_) {
        if (each.widget.isNull())
            continue;
        QRect geometry = scaled(each.geometry, placement.scale);
        if (each.onWindow)
            geometry.translate(placement.left, placement.top);
        each.widget->setGeometry(geometry);
    }
    applied_ = placement;
    laidOut_ = true;
    if (rescaled) {
        for (QtPaintBox* box : window_->findChildren<QtPaintBox*>())
            box->SetDrawingScale(placement.scale);
        if (redraw_)
            redraw_();
    }
}

void FormScaler::Fit() {
    zoom_.Fit();
    Apply();
}

void FormScaler::ActualPixels() {
    zoom_.ActualPixels();
    Apply();
}

void FormScaler::ZoomIn() {
    zoom_.ZoomIn(window_->width(), window_->height());
    Apply();
}

void FormScaler::ZoomOut() {
    zoom_.ZoomOut(window_->width(), window_->height());
    Apply();
}
