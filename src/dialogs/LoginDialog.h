// Asking for a login, as the store calls it: no window type in sight (the window is LoginForm).
#pragma once

#include <QString>

namespace korva {

// Asks for the user name and password, starting from the given ones; silent takes them
// without showing the window. False when cancelled (the arguments stay as they were); else
// both come back without surrounding blanks.
bool neLoginDialog(QString& userName, QString& password, bool& silent);

} // namespace korva
