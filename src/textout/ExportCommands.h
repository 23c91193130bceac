// The commands that send records out through a text output or exchange them with an outside
// database through the outside-database dialog.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "exportto": runs the text output P1 over the records of the record set P2 into the file P3
// ("" a file in the temporary folder); with no valid text output, offers the export wizard.
QString actExportTo(ActionContext& c);
// "export" and "import": P1 the outside file proposed, P2 the preset, P3 "nop" runs at once
// without a window; answer the number of records exchanged.
QString actExport(ActionContext& c);
QString actImport(ActionContext& c);

// Enters the export commands into the action language's command table (at start-up).
void installExportCommands();

} // namespace korva
