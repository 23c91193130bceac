// The conversion of a database of an older generation (format numbers 101 to 116) to the
// current rules, run by the loader once, right after the login: every script's conditions, the
// old record layout and value forms, the folders' access keys, the form elements' rule keys and
// the database password, which goes to the users.
#pragma once

#include <QString>

namespace korva {

// Converts the open database. Records and folders are written as one engine transaction; the
// forms, the users and the head change in memory, for the loader to write with the current
// format number. False when a write was refused: the file is then as it was, and the user was
// told.
bool ieConvertRulesTo6();

// A rule-set text in the current text form (older forms are converted on reading). A text that
// holds no rule set, or does not read whole, is given back as it is. The script walk's
// "convert_rules_to_6" applies it to every condition of a script.
QString ieConvertRuleSetText(const QString& text);

} // namespace korva
