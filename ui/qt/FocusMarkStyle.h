// The classic style with a keyboard focus mark that can be seen: a solid line instead of the
// dotted one, black or white, whichever stands out more from what it is drawn on. The classic
// mark's dots take the inverse of the widget's own colour, which is not what lies behind a check
// box or a slider on the form's grey panels, and came out at 2.7 : 1 there; on the table's
// selected row the inverse of its blue is an orange of the same lightness.
#pragma once

#include <QProxyStyle>

class FocusMarkStyle : public QProxyStyle {
public:
    // Takes ownership of `base`.
    explicit FocusMarkStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
