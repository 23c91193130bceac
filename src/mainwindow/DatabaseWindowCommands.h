// The commands on the database as a whole and on the program's editing windows: opening
// another database, closing the record window, and the designers and editors.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// Hands the main window the database (or "host::port" of a sharing server), login and password
// to open once the running actions have ended.
QString actOpenDb(ActionContext& context);
// Confirms and closes the record window the action runs in, as its OK button does.
QString actCloseRecordWindow(ActionContext& context);
QString actFormDesigner(ActionContext& context);
QString actToolbarEditor(ActionContext& context);
QString actReportStyleDesigner(ActionContext& context);
QString actTextOutputEditor(ActionContext& context);
// Edits one template text (P2, 0 to 8) of the text output P1 names in the multi-line input box.
QString actEditTextOutputPart(ActionContext& context);
// One of the editor commands by P1: "de1" (or "") form designer, "de2" saved-query editor, "de3"
// user toolbar, "de4" report styles, "de5" text outputs.
QString actDesign(ActionContext& context);

// Enters the database and editor commands into the action language's command table (at start-up).
void installDatabaseWindowCommands();

} // namespace korva
