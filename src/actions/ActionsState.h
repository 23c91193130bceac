// The action language's state for the whole run, held by one object. Each group of members belongs
// to the module whose header is named above it.
#pragma once

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/DataFormats.h"
#include "actions/KeyNames.h"
#include "actions/RecordTitle.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/VBScriptBridge.h"
#include "actions/VarNameLists.h"
#include "actions/commands/FileCommand.h"
#include "actions/commands/SoundCommand.h"
#include "store/ActionLine.h"

namespace korva {

struct ActionsState {
    // actions/ActionCatalogue.h
    // The loaded catalogue, in file order. It grows as the file needs; actionCommandCount is
    // kept equal to its size for the callers that count entries.
    std::vector<ActionCommandDef> actionCommands;
    int16_t actionCommandCount = 0;

    // actions/ActionExecutor.h
    // Executor state.
    int16_t actionDepth = 0; // calls in progress
    bool actionBusy = false; // an action called with nested false is running
    // The actions in progress, oldest first; entry actionStackCount - 1 is the running one. They
    // are put into words only when a report names them.
    std::vector<ActionLine> actionStack;
    int32_t actionStackCount = 0;

    // actions/ActionRunner.h
    bool scriptRunning = false; // from the start of any run until the outermost run ends
    int32_t scriptDepth = 0; // runs in progress (cycle bodies and actions nest them)
    bool cycleBreak = false; // a break line asked the innermost running cycle to stop
    int32_t cycleDepth = 0; // cycles in progress

    // The action being edited: the action-parameters dialog and the script editor work on it and
    // leave their result in it, and the names of the calling script's variables that their
    // variable menus offer meanwhile.
    ActionLine editAction{};
    VarNameLists actionEditVarNames{};

    // actions/DataFormats.h
    // The loaded formats in file order; dataFormatCount is their number.
    std::vector<DataFormat> dataFormats;
    int16_t dataFormatCount = 0;

    // actions/KeyNames.h
    // "" for a code the key-names file names no key for; only named keys can be hot keys.
    std::array<QString, keyNameSlots> keyNames{};

    // actions/RecordTitle.h
    // True when the last title looked up by id belonged to a record that exists and the user may
    // read.
    bool titleLookupFound = false;

    // actions/ScriptDebug.h
    ScriptLines debugScriptLines{}; // the script the debugger shows
    int32_t debugScriptLineCount = 0;
    int32_t debugLineBase = 0; // index in that script of line 0 of the running block
    int32_t debugCurrentLine = 0; // index in that script of the line being run
    bool debugScriptPublished = false;
    bool debugStepMode = false; // stop before every action
    bool debugSkipSub = false; // leave the running block
    bool debugStopRequest = false; // stop every running script
    bool debugRepublish = false; // a run ended: the caller hands its lines over again
    VarStore debugVars{}; // the running script's variables, for the debugger
    int32_t debugRecordId = 0; // the record the stopped action runs on (0 or less: none)

    // actions/ScriptVars.h
    std::vector<VarEntry> builtinVars; // "_date", "_time" ... with their keys; values unused

    // actions/VBScriptBridge.h
    RecordData vBScriptRecord{}; // the record copy the running VBScript works on
    QStringList vBScriptResults; // texts assigned to korva_res.Text, without their first four characters
    // The user chose to go on after a VBScript error in a cycle: later errors of the same run of
    // actions are logged, not asked about again.
    bool vBScriptErrorsGoOn = false;

    // actions/commands/FileCommand.h
    // The paths of the files "listfiles" found (folder, "/", name), separated by CR LF. The actions
    // empty it before each listing and read it afterwards.
    QString fileListText;

    // actions/commands/SoundCommand.h
    // True from a successful start of a sound until it is stopped (a sound that ended by itself
    // leaves it set).
    bool soundPlaying = false;
};

extern ActionsState gActionsState;

} // namespace korva
