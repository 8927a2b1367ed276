#include "ui/qt/FormScaler.h"

#include "ui/qt/QtPaintBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QRegularExpression>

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
    static const QRegularExpression length(QStringLiteral("(\\d+)px"));
    QString result;
    qsizetype done = 0;
    for (auto match = length.globalMatch(design); match.hasNext();) {
        const auto found = match.next();
        result += design.mid(done, found.capturedStart() - done);
        result += QString::number(zoom::ScaledPixelSize(found.captured(1).toInt(), scale)) + "px";
        done = found.capturedEnd();
    }
    result += design.mid(done);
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
