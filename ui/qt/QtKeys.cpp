#include "ui/qt/QtKeys.h"

#include <QKeyEvent>

std::string KeyName(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
        return "ArrowLeft";
    case Qt::Key_Right:
        return "ArrowRight";
    case Qt::Key_Up:
        return "ArrowUp";
    case Qt::Key_Down:
        return "ArrowDown";
    case Qt::Key_Delete:
        return "Delete";
    case Qt::Key_Escape:
        return "Escape";
    default:
        return event.text().toStdString();
    }
}

input::KeyModifiers KeyModifiersOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    // Qt calls the Command key Control on macOS; either way it is a shortcut's key.
    return {held.testFlag(Qt::AltModifier), held.testFlag(Qt::ControlModifier),
            held.testFlag(Qt::MetaModifier), held.testFlag(Qt::ShiftModifier)};
}
