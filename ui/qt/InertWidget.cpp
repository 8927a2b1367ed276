/*
 * Switches a widget tree between inert and reachable, keeping the state needed to undo it in
 * dynamic properties on the widgets themselves. The root's flag makes repeated calls harmless,
 * each widget's saved focus policy is put back later, and one shared event filter swallows the
 * input.
 */
#include "ui/qt/InertWidget.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

// The focus policy a widget had before it was made inert, kept on the widget itself.
constexpr const char* SavedFocusPolicy = "inertSavedFocusPolicy";
constexpr const char* InertFlag = "inert";

// Drops what the user sends: keys, clicks, the wheel, touches and context menus.
class InputDropper : public QObject {
protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            // Returning true keeps the event from the widget; accepting it also stops Qt from
            // offering it to the parent, and claims a ShortcutOverride key before it can fire a
            // shortcut.
            event->accept();
            return true;
        default:
            return false;
        }
    }
};

InputDropper& dropper() {
    static InputDropper instance;
    return instance;
}

void makeInert(QWidget* widget) {
    // A widget already at NoFocus saves nothing, so makeReachable leaves its policy alone.
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->setProperty(SavedFocusPolicy, static_cast<int>(widget->focusPolicy()));
        widget->setFocusPolicy(Qt::NoFocus);
    }
    // Changing the policy does not take away focus already held.
    if (widget->hasFocus())
        widget->clearFocus();
    widget->installEventFilter(&dropper());
}

void makeReachable(QWidget* widget) {
    const QVariant saved = widget->property(SavedFocusPolicy);
    if (saved.isValid()) {
        widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(saved.toInt()));
        // An invalid QVariant removes the property, so a stale policy cannot be restored later.
        widget->setProperty(SavedFocusPolicy, QVariant());
    }
    widget->removeEventFilter(&dropper());
}

} // namespace

void SetWidgetInert(QWidget* widget, bool inert) {
    if (IsWidgetInert(widget) == inert)
        return;
    widget->setProperty(InertFlag, inert);
    QList<QWidget*> all = widget->findChildren<QWidget*>();
    all.prepend(widget);
    for (QWidget* each : all) {
        if (inert)
            makeInert(each);
        else
            makeReachable(each);
    }
}

bool IsWidgetInert(const QWidget* widget) {
    return widget->property(InertFlag).toBool();
}
