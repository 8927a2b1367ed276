/*
 * Translates between Qt's key codes and the key names of the form's input table. KeyName and
 * KeyModifiersOf describe a pressed key, which QtLogTable's event filter passes on to
 * input::CellEditKey; KeySequenceOf goes the other way, from a name to a shortcut. The names of
 * keys without a character stand in both the switch and the Named table, so the two must change
 * together.
 */
#include "ui/qt/QtKeys.h"

#include <QKeyEvent>

#include <utility>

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
    case Qt::Key_F2:
        return "F2";
    // Both Enter keys share one name, so KeySequenceOf can give back only Key_Return.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "Enter";
    default:
        // Any other key is named by the text it types: Shift with the A key gives "A", Shift alone
        // an empty string.
        return event.text().toStdString();
    }
}

input::KeyModifiers KeyModifiersOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    // Qt calls the Command key Control on macOS; either way it is a shortcut's key.
    return {held.testFlag(Qt::AltModifier), held.testFlag(Qt::ControlModifier),
            held.testFlag(Qt::MetaModifier), held.testFlag(Qt::ShiftModifier)};
}

QKeySequence KeySequenceOf(std::string_view key) {
    // The input table's names of keys without a character, as Qt spells them.
    static constexpr std::pair<std::string_view, Qt::Key> Named[] = {
        {"Escape", Qt::Key_Escape}, {"Delete", Qt::Key_Delete},  {"F2", Qt::Key_F2},
        {"Enter", Qt::Key_Return},  {"ArrowLeft", Qt::Key_Left}, {"ArrowRight", Qt::Key_Right},
        {"ArrowUp", Qt::Key_Up},    {"ArrowDown", Qt::Key_Down}};
    for (const auto& [name, code] : Named)
        if (name == key)
            return QKeySequence(code);
    return QKeySequence(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}
