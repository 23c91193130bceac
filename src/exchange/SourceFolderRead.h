// The record import's reading of the source: one folder's records of one form, with their
// stored files and the source's users and groups, taken while the source is open.
#pragma once

#include "exchange/ImportAccounts.h"
#include "exchange/RecordFileCopies.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"

#include <QString>

#include <vector>

namespace korva {

struct SourceFolderCopy {
    FolderInfo folder;               // the chosen source folder, its record ids included
    FormDef form;                    // the form of the taken records; Id -1 while none was read
    std::vector<RecordData> records; // the taken records, in the folder's order
    int32_t unreadable = 0;          // records the source's user may not read (or damaged): left
    SourceAccounts accounts;
    RecordFileCopies files;
};

enum class SourceRead {
    NoSource,  // the switch failed: nothing happened
    Cancelled, // a chooser was cancelled: nothing was taken
    Read,
};

// Switches to the source, lets the user choose its folder, reads its records (asking once which
// form to take when they are of several), and switches back.
SourceRead ieReadSourceFolder(const QString& sourcePath, SourceFolderCopy& copy);

} // namespace korva
