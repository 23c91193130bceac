// The head of the open database.
#pragma once

#include <QString>

namespace korva {

struct DbHead {
    QString Params;  // parameter string of database-wide settings
};

extern DbHead gDbHead;
extern QString gDbPath;  // the open database file, "" for none

} // namespace korva
