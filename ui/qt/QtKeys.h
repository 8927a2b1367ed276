// A desktop key event in the words of the form's input table: the key named as a browser names
// it, and the modifiers held.
#pragma once

#include "ui/form/InputRules.h"

#include <QKeySequence>

#include <string>
#include <string_view>

class QKeyEvent;

[[nodiscard]] std::string KeyName(const QKeyEvent& event);
[[nodiscard]] input::KeyModifiers KeyModifiersOf(const QKeyEvent& event);
// The key that the input table names, as a shortcut's key sequence.
[[nodiscard]] QKeySequence KeySequenceOf(std::string_view key);
