#include "shell/ScriptEdit.h"

#include "shell/InputBox.h"
#include "shell/LanguageTexts.h"

namespace korva {

// Stand-in: the action editor window is not built yet. Until it is, the action line is edited
// as text in the input box.
QString suEditScript(const QString& action, const QString&)
{
    return suInputBox(txGetText(3117, 2), action, false, QString(), true);
}

// Stand-in: the input box that stands in for the action editor leaves its cancel mark.
bool suScriptEditCancelled() { return gDialogCancelled == QLatin1String("1"); }

} // namespace korva
