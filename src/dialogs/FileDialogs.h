// The one file dialog of the program: open and save, answering the chosen name or "cancel".
// The last use's folder and chosen filter stay for the next use.
#pragma once

#include <QString>

namespace korva {

// Filters are "description|pattern" pairs joined by "|" (patterns separated by ";"). A title
// of one character or none shows the standard title: "Open" here, "Save as" when saving. With multiSelect and several files
// chosen, the answer is the folder and each file name, separated by the null character.
QString suOpenFileDialog(const QString& filter, const QString& title, bool multiSelect, const QString& fileName);

// Unless noOverwriteQuestion, choosing an existing file asks: No shows the dialog again,
// Cancel cancels, Yes accepts.
QString suSaveFileDialog(const QString& filter, const QString& title, const QString& fileName,
    bool noOverwriteQuestion);

// The filter (1 for the first) chosen in the last dialog.
int fileDialogFilterIndex();

// Back to the start state (tests).
void resetFileDialog();

} // namespace korva
