// The login that runs when a database is opened.
#pragma once

#include <QString>

namespace korva {

// Logs a user in to the open database (path as opened): without asking when the first user
// has no password (unless "login_show_always" or a Switch User asks for the window), silently
// with a given user name and password, else through the login window until a user matches or
// the user cancels. Names and passwords compare without regard to letter case. True when a
// user is logged in: gCurUser, gCurGroup and the rights are set and the user is marked.
[[nodiscard]] bool neLogin(const QString& dbPath, const QString& userName, const QString& password);

} // namespace korva
