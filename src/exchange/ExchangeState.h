// The import and export state for the whole run, held by one object. Each group of members belongs
// to the module whose header is named above it.
#pragma once

#include "exchange/FirstVersionImport.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "exchange/ScriptOperation.h"

namespace korva {

struct ExchangeState {
    // exchange/FirstVersionImport.h
    // The icon names met by the running import; emptied at the start of every import.
    std::vector<V1IconMapping> v1IconMap;

    // exchange/ImportIdMaps.h
    IntMap importFolderIdMap{};

    // exchange/ImportState.h
    // Whether a database was open when the current switch began.
    bool importHadDb = false;
    // Source folder id (decimal text) -> that folder's path in the source (each name below the main
    // folder followed by "\"). Built at the session's first switch.
    QString importSourceFolderPaths;
    // Folder path here -> folder id here (decimal text). Built when the relations are restored.
    QString importHereFolderIds;
    // The counts at the start of the session: objects at or after these indexes came from the import.
    int32_t importFirstQuery = 0;
    int32_t importFirstReportArea = 0;
    int32_t importFirstForm = 0;
    int32_t importFirstParser = 0;
    int32_t importFirstTimer = 0;
    int32_t importFirstUserFunc = 0;
    int32_t importFirstRuleSet = 0;
    // The first outside-database preset the import added.
    int32_t importFirstPreset = 0;
    // Set when an import replaced the user toolbar, so that the relation restore visits it.
    bool importToolbarDone = false;

    // exchange/ScriptOperation.h
    // The walk's text buffer: "generate_list" appends to it, "get_script" leaves the addressed
    // value in it, "set_script" takes the value to store from it. The walk never clears it.
    QString scriptWalkText;
    // The passwords "move_secrets" and "restore_relations" moved out of action lines into the
    // keyring; the walk never clears it.
    int32_t scriptWalkSecretsMoved = 0;
};

extern ExchangeState gExchangeState;

} // namespace korva
