/*
 * Opens one user function in a modal script editor window and writes the outcome to the open
 * database's function table. Editors can be nested, so gSession.OpenUserFuncEditors lists the
 * functions being edited and keeps one from being opened twice. The window work goes through two
 * replaceable functions, which lets the launcher run without real windows. After the editor
 * closes, its cancel tag decides between leaving, deleting and storing.
 */
#include "dialogs/UserFunctionEditor.h"

#include "actions/ActionsState.h"
#include "actions/UserFunctionIndex.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/SessionState.h"
#include "common/TextHelpers.h"
#include "dialogs/ScriptEdit.h"
#include "platform/ui/Button.h"
#include "scripteditor/ScriptForm.h"
#include "scripteditor/ScriptOpen.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/Timers.h"

#include <QScopeGuard>

#include <memory>

namespace korva {

namespace {

// The script designer shows the function's place in the script walk.
bool designerShows(int32_t id)
{
    const ScriptForm& designer = scriptForm();
    // The "::" before the number keeps ids apart: "::uf::2" is not the end of a text that closes
    // with "::uf::12".
    return designer.isVisible() && designer.IsScriptDesigner
        && designer.ScriptDesignerIDNow.endsWith(u"::uf::" + QString::number(id));
}

// A script editor window of the function's own, 400 twips right of and below where the shared
// one stands, shown modally and unloaded afterwards.
UserFunctionEdit editInOwnWindow(int32_t id)
{
    // Whole-number division: 400 twips at 15 to the pixel give 26 pixels.
    constexpr int offsetPixels = 400 / 15;
    const auto window = std::make_unique<ScriptForm>();
    window->Init(QString(), id, QString());
    window->move(scriptForm().pos() + QPoint(offsetPixels, offsetPixels));
    window->Show(true);
    const QString tag = window->CancelButt->Tag();
    // The text is built from the shared gActionsState.editAction, so it is taken right after the
    // modal window closes, before another editor can change it.
    return {tag, tag.isEmpty() ? pvBuildActionLine(gActionsState.editAction) : QString()};
}

UserFunctionEditorWindow& userFunctionEditorWindow()
{
    // One pair of functions for the whole program, starting with the real windows;
    // setUserFunctionEditorWindow changes this same object.
    static UserFunctionEditorWindow window{designerShows, editInOwnWindow};
    return window;
}

// The stars on both sides keep ids apart: with "*12*" in the list, a search for "*1*" finds
// nothing.
QString userFunctionOpenMark(int32_t id) { return u'*' + QString::number(id) + u'*'; }

void userFunctionTellOpenAlready() { suMsgBox(txGetText(2202, 4), MsgBoxOkOnly | MsgBoxInformation); }

} // namespace

void setUserFunctionEditorWindow(UserFunctionEditorWindow window)
{
    userFunctionEditorWindow().designerShows = window.designerShows ? std::move(window.designerShows) : designerShows;
    userFunctionEditorWindow().edit = window.edit ? std::move(window.edit) : editInOwnWindow;
}

void suOpenUserFunctionEditor(int32_t id)
{
    if (!suMayEditScripts())
        return;
    if (userFunctionEditorWindow().designerShows(id)) {
        userFunctionTellOpenAlready();
        return;
    }
    if (suUserFunctionIndex(id) == -1) {
        suMsgBox(txGetText(2202, 0), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    const QString mark = userFunctionOpenMark(id);
    if (gSession.OpenUserFuncEditors.contains(mark)) {
        userFunctionTellOpenAlready();
        return;
    }
    gSession.OpenUserFuncEditors += mark;
    // Takes the mark out on every way out below; a mark left behind would block the function from
    // being opened again. The guard refers to mark, which must therefore be declared before it.
    const auto closed = qScopeGuard([&mark] { glReplaceNoCase(gSession.OpenUserFuncEditors, mark, QString(), false); });

    const UserFunctionEdit result = userFunctionEditorWindow().edit(id);
    // A nested editor may have removed functions: the function is looked up again.
    const int32_t index = suUserFunctionIndex(id);
    // Ends without a change when the user cancelled or the function has gone in the meantime.
    if (index == -1 || result.cancelTag == u"1")
        return;
    if (result.cancelTag == u"del") {
        gDatabase.userFuncs.erase(gDatabase.userFuncs.begin() + index);
        // The count has to shrink along with the table, since other code takes it as the number of
        // functions in use.
        --gDatabase.userFuncCount;
        return;
    }
    gDatabase.userFuncs[size_t(index)].Code = result.actionText;
}

} // namespace korva
