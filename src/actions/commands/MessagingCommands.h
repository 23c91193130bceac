// The actions that reach beyond the running script: notifications, VBScript, regular
// expressions, text parsers, messages to the other users of a shared database, FTP uploads and
// deletions, and starting or stopping the sharing of the open database.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// P1 the text, P2 the link's caption, P3 its parameter (all expanded): a notification of the
// kind "script". Answers "0".
QString actNotify(ActionContext& context);
// P1 the code (expanded), run on the variables and the record; answers the bridge's result.
QString actVBScript(ActionContext& context);
// P1 the text (expanded), P2 the pattern (raw): the first group of the first match, or the whole
// match when the pattern has no group; "" when nothing matches.
QString actRegExp(ActionContext& context);
// P1 the parser id (raw); a parser the database lacks is chosen by the user. The parser runs with
// the main window's current record. Answers "0".
QString actParse(ActionContext& context);
// P1 the text (expanded), P2 the mode word (raw), P3 the recipients (expanded): sent to the other
// users as a "msg" change; nothing is sent while the database is not shared. Answers "0".
QString actNetMsg(ActionContext& context);
// P1 the location, P2 "login:password" (raw, split at the first ":", each half expanded), P3 the
// file set (raw). Answers the number of files uploaded.
QString actFtpUpload(ActionContext& context);
// P1 the location, P2 as for the upload, P3 the file name or mask (expanded). Answers "0".
QString actFtpDelete(ActionContext& context);
// P1 the port (raw; 0 or none for the default). Answers "1" when the program serves the
// database afterwards; "0", and nothing done, when it was not used alone.
QString actShare(ActionContext& context);
// Leaves network mode, as server or as client. Answers "0".
QString actDeshare(ActionContext& context);

} // namespace korva
