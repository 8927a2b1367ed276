// The teacher's key ("Lösungsblatt"): every position's readings and the answers the task asks
// for, and plainly what the task's lock can and cannot keep from students.
#pragma once

#include "model/galaxy.h"
#include "ui/form/exports/Worksheet.h"

#include <string_view>

[[nodiscard]] Worksheet MakeAnswerKeySheet(const model::Galaxy& galaxy,
                                           std::string_view decimalSeparator);

// What the sheet, and the README, say about the lock.
inline constexpr std::string_view LockLimitsText =
    "Was die Sperre kann und was nicht: Ein Programm ohne Server kann vor entschlossenen "
    "Schülerinnen und Schülern nichts geheim halten. Ein zweiter Tab ohne #aufgabe zeigt jede "
    "Geschwindigkeit, und jeder kann #lehrer an die Adresse hängen. Die Aufgabe verbirgt die "
    "Werte nur im Unterricht. Was sie der Lehrkraft stattdessen gibt, steht in der CSV-Datei: "
    "die ersten Versuche mit ihrer Bewertung und der Zeit der ersten Prüfung, ob das "
    "Massenmodell vor einem Versuch geöffnet war, und dass eine nachträglich bearbeitete Datei "
    "beim Öffnen abgewiesen wird.";
