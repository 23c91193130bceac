// The commands on the context record's attachments: attaching files, a new text file, removing
// attachments and saving them as files.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// Attaches the file P1, or the plain files of the folder P1 that the mask P2 ("" all) names.
// P3 "replace_by_date" attaches a file only in place of older attachments of its name;
// "parse" reads each file into the record with the matching parser instead. Answers the number
// attached.
QString actAttachFiles(ActionContext& context);
// Writes P2 and a line break to the file named P1 in the per-run temporary folder and attaches
// it. Answers "0".
QString actAttachNewFile(ActionContext& context);
// Removes the attachments whose names match the mask P1 ("" all) when the user may change the
// record. Answers the number removed.
QString actDeleteAttachments(ActionContext& context);
// Writes the attachments whose names match the mask P2 into the folder P1, never over a file
// there. Answers the names written, one a line.
QString actSaveAttachments(ActionContext& context);

} // namespace korva
