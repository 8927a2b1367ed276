// Qt's own file dialog sizes some of its parts once, for its English texts and the font it was
// made with: its tool buttons, the side bar and the columns of the detail list. In German, and
// once the dialog is drawn at the form's scale, their texts and icons were cut ("Com…",
// "Ver…nis", "Änderungsd…"). This fits them to what they show, when the dialog opens and
// whenever the list is filled anew.
#pragma once

class QFileDialog;

void FitFileDialogToTexts(QFileDialog& dialog);
