// A desktop key event in the words of the form's input table: the key named as a browser names
// it, and the modifiers held.
#pragma once

#include "ui/form/InputRules.h"

#include <string>

class QKeyEvent;

[[nodiscard]] std::string KeyName(const QKeyEvent& event);
[[nodiscard]] input::KeyModifiers KeyModifiersOf(const QKeyEvent& event);
