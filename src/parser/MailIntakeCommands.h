// The commands that reach the running mail intake: "import_outlook", which takes mails from the
// mail store and parses them, and the special command's sub-commands that tell the intake what
// to do with the mail being parsed and its attachments.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// P1 the source folder, P2 the folder to move the mails to, P3 the parse style (all raw), P4 the
// subject mask (expanded): the number of mails taken, "0" when none was parsed.
QString actImportOutlook(ActionContext& context);

// Enters them into the command table and the special command's table (at start-up).
void installMailIntakeCommands();

} // namespace korva
