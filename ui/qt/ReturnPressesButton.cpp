/*
 * Turns Return or Enter on a watched, enabled button into a click and swallows that key press;
 * other events go on to the button.
 */
#include "ui/qt/ReturnPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>

void ReturnPressesButton::Watch(QPushButton* button) {
    button->installEventFilter(this);
}

bool ReturnPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A held key repeats its press, and only the first may click.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat())
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !button->isEnabled())
        return false;
    button->click();
    return true;
}
