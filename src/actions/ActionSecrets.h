// The password an action line may hold: for "ftp_up" and "ftp_del" what follows the first ":"
// of P2 (login and password), for "opendb" P3, for "export_start" the value of the password key
// of its connect text in P1 ("PWD=", "password="). A stored line keeps it in the desktop's
// keyring (net/SettingSecrets): its place in the line is empty and P4, which these actions do
// not use, holds the reference. A line of an older file, its password in place, reads and runs
// as before and loses the password to the keyring when the database opens.
#pragma once

#include "store/ActionLine.h"

#include <QString>

#include <cstdint>

namespace korva {

// The password in its place in the line; "" when the action holds none there.
QString pvActionClearSecret(const ActionLine& action);

// For the action dialog: the password kept for the line put back in its place, asking nobody.
// Answers the password the line shows.
QString pvShowActionSecret(ActionLine& action);
// The password in its place goes to the keyring and the line keeps only its reference. shown
// is what pvShowActionSecret gave: the same password keeps its reference; a password emptied
// takes the reference away; another gets a reference of its own, so that a copy of the line
// keeps the one it had. True when the line changed.
bool pvKeepActionSecret(ActionLine& action, const QString& shown = QString());
// For running: the password put back in its place from this session or the keyring; when
// neither holds it the user is asked with the prompt (and the answer kept for the session).
void pvFillActionSecret(ActionLine& action, const QString& prompt);

// A stored action list (an action line, or a "script" action whose lines and nested scripts
// are visited) with every password still in place moved to the keyring; moved grows by the
// number moved. The value itself when none was.
QString pvScriptWithoutClearSecrets(const QString& value, int32_t& moved);

} // namespace korva
