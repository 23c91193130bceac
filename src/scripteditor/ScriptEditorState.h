// The script editor's state for the whole run, held by one object. Each group of members belongs to
// the module whose header is named above it.
#pragma once

#include "scripteditor/ScriptClipboard.h"
#include "scripteditor/ScriptOpen.h"

namespace korva {

struct ScriptEditorState {
    // scripteditor/ScriptClipboard.h
    std::vector<ScriptLine> scriptLineClipboard;

    // scripteditor/ScriptOpen.h
    // A copy of the script editor's variable lists; empty when no script is edited.
    VarNameLists scriptEditorVarLists{};
};

extern ScriptEditorState gScriptEditorState;

} // namespace korva
