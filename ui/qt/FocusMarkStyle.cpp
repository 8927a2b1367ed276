#include "ui/qt/FocusMarkStyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The colour the mark is drawn on.
QColor Behind(const QStyleOption& option, const QWidget* widget) {
    // Item views name it: the selection's colour or the cell's.
    if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
        focus != nullptr && focus->backgroundColor.isValid())
        return focus->backgroundColor;
    // A button's mark lies on its face; a check box's beside its box, on what is behind it.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button != nullptr && qobject_cast<const QCheckBox*>(widget) == nullptr &&
        qobject_cast<const QRadioButton*>(widget) == nullptr)
        return option.palette.color(QPalette::Button);
    // Anything else is see-through down to the first widget that fills its background.
    for (const QWidget* under = widget; under != nullptr; under = under->parentWidget())
        if (under->autoFillBackground() || under->isWindow())
            return under->palette().color(under->backgroundRole());
    return option.palette.color(QPalette::Window);
}

// Black or white, whichever has the higher contrast ratio against `behind`: one of them always
// reaches 4.5 : 1.
QColor MarkColour(const QColor& behind) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(behind.redF()) + 0.7152 * linear(behind.greenF()) +
                             0.0722 * linear(behind.blueF());
    // Against black (luminance + 0.05) / 0.05, against white 1.05 / (luminance + 0.05).
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack >= againstWhite ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameFocusRect || option == nullptr) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // As the classic style: shown after the keyboard moved the focus, or always where shortcuts
    // are underlined always.
    if (!(option->state & State_KeyboardFocusChange) &&
        proxy()->styleHint(SH_UnderlineShortcut, option, widget) == 0)
        return;
    // One pixel at the form's design size, thicker as the form's fonts grow with its zoom.
    constexpr double DesignFontPixels = 13.0;
    const int fontPixels = widget != nullptr ? widget->fontInfo().pixelSize() : 0;
    const int line = std::max(1, static_cast<int>(std::lround(fontPixels / DesignFontPixels)));
    const QRect r = option->rect;
    if (r.width() < 2 * line || r.height() < 2 * line)
        return;
    const QColor colour = MarkColour(Behind(*option, widget));
    painter->fillRect(QRect(r.left(), r.top(), r.width(), line), colour);
    painter->fillRect(QRect(r.left(), r.bottom() - line + 1, r.width(), line), colour);
    painter->fillRect(QRect(r.left(), r.top(), line, r.height()), colour);
    painter->fillRect(QRect(r.right() - line + 1, r.top(), line, r.height()), colour);
}
