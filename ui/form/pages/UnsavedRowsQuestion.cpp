/*
 * Builds the question so that its answers stand in the order of UnsavedRowsAnswer, whose values
 * serve as the indices of the default and the cancel answer.
 */
#include "ui/form/pages/UnsavedRowsQuestion.h"

#include <string>

vcl::TQuestion UnsavedRowsQuestion(std::string_view before) {
    vcl::TQuestion question;
    question.Title = "Messwerte speichern?";
    question.Text = "Das Messprotokoll enthält Messwerte, die noch nicht gespeichert sind. Sollen "
                    "sie vor " +
                    std::string(before) + " gespeichert werden?";
    question.Answers = {"Speichern", "Verwerfen", "Abbrechen"};
    question.DefaultAnswer = SaveFirst;
    question.CancelAnswer = KeepOpen;
    return question;
}
