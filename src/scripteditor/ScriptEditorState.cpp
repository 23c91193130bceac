/*
 * Defines the single state object that its header declares as extern.
 */
#include "scripteditor/ScriptEditorState.h"

namespace korva {

ScriptEditorState gScriptEditorState;

} // namespace korva
