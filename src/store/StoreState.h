// The store's state that outlives the open database for the whole run, held by one object. Each
// group of members belongs to the module whose header is named above it.
#pragma once

#include "base/CurrentUser.h"
#include "store/RecordWalk.h"

#include <QString>

#include <cstdint>

namespace korva {

struct StoreState {
    // The header text printed above a calendar view; scripts set it through "_calendar header text".
    QString calendarHeaderText;

    // base/CurrentUser.h
    // Set only while the Switch User command reopens the database: the login window shows even
    // where the database would open without one.
    bool forceLogin = false;
    // Logins made to source databases during one import (a parameter string): the database's path
    // followed by "*l" keeps the user's name, followed by "*i" the user's index.
    QString importLoginCache;

    // store/RecordWalk.h
    // The folder walk, one at a time for the whole program: the current folder, Id -1 when the
    // walk is over.
    FolderInfo walkFolder{};

    // The main window's View switches that the database head keeps, and the form area's width.
    bool showFolderList = true;
    bool showRecordList = true;
    bool showResultPane = true;
    bool showToolbar = true;
    int32_t formAreaWidth = 2500; // twips
};

extern StoreState gStoreState;

} // namespace korva
