// What a save killed between writing and renaming leaves behind: the file writer gives its
// temporary file the target's name plus "." and six random letters (as QSaveFile did before it),
// and renames it over the target. The next save into that folder removes such files of the same
// target, and nothing else: a user's own "messprotokoll.csv.backup" must survive.
#pragma once

#include <QByteArrayView>
#include <QString>

// Removes leftovers of earlier saves to `target` that are surely ours: named as the writer names
// them (six letters whose cases are mixed as no word written by hand has them), a plain file,
// untouched for a minute (so a save running right now keeps its file), and either empty or
// beginning as `document` does (the same kind of file). Returns how many it removed.
int RemoveSaveFileLeftovers(const QString& target, QByteArrayView document);
