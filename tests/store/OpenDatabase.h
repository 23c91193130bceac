// Opening a database file through the program's open routine, as the tests and the writer
// process they kill need it.
#pragma once

#include <QString>

namespace korva::testing {

// Opens the file for the user; an empty user name logs in the first user when it has no
// password, else asks through the login window. False when no database is open afterwards.
bool openDatabase(const QString& path, const QString& user = {}, const QString& password = {});

} // namespace korva::testing
