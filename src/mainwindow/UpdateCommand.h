// File > Update the Database: applies an update file, made on the wizard's import page, to the
// open database by replaying its recorded import.
#pragma once

namespace korva {

// For an administrator of a database used locally: asks for the update file, checks that it is
// one and that the open database has the version it requires, shows what it will do and asks,
// replays it, and gives the database the update's version when every step ran.
void applyUpdateFile();

} // namespace korva
