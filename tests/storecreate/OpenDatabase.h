// Opening a database file the way the open sequence reads it: format check, head, forms,
// login, field caches, work mode. Shared by the tests and the writer process they kill.
#pragma once

#include <QString>

namespace korva::testing {

// Opens the file (no database may be open) for the user; an empty user name logs in the
// first user when it has no password, else asks through the login window. False when the
// file could not be opened or the login failed; the engine file is closed again then.
bool openDatabase(const QString& path, const QString& user = {}, const QString& password = {});

} // namespace korva::testing
