#include "shell/UserFunctionEditor.h"

#include "actions/Timers.h"
#include "common/TextHelpers.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/SessionState.h"
#include "shell/UserFunctionIndex.h"
#include "shell/WindowNotAvailable.h"

#include <QScopeGuard>

namespace korva {

namespace {

// Stand-in: the script editor is not built yet. No script designer shows a user function, and
// the editor window of a user function tells the user it is not available and answers as a
// cancelled one.
bool noDesignerShows(int32_t) { return false; }

UserFunctionEdit editorNotAvailable(int32_t)
{
    tellWindowNotAvailable(QStringLiteral("Script editor"));
    return {QStringLiteral("1"), QString()};
}

UserFunctionEditorWindow& userFunctionEditorWindow()
{
    static UserFunctionEditorWindow window{noDesignerShows, editorNotAvailable};
    return window;
}

QString userFunctionOpenMark(int32_t id) { return u'*' + QString::number(id) + u'*'; }

void userFunctionTellOpenAlready() { suMsgBox(txGetText(2202, 4), MsgBoxOkOnly | MsgBoxInformation); }

} // namespace

void setUserFunctionEditorWindow(UserFunctionEditorWindow window)
{
    userFunctionEditorWindow().designerShows = window.designerShows ? std::move(window.designerShows) : noDesignerShows;
    userFunctionEditorWindow().edit = window.edit ? std::move(window.edit) : editorNotAvailable;
}

void suOpenUserFunctionEditor(int32_t id)
{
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
    const auto closed = qScopeGuard([&mark] { glReplaceNoCase(gSession.OpenUserFuncEditors, mark, QString(), false); });

    const UserFunctionEdit result = userFunctionEditorWindow().edit(id);
    // A nested editor may have removed functions: the function is looked up again.
    const int32_t index = suUserFunctionIndex(id);
    if (index == -1 || result.cancelTag == u"1")
        return;
    if (result.cancelTag == u"del") {
        gUserFuncs.erase(gUserFuncs.begin() + index);
        --gUserFuncCount;
        return;
    }
    gUserFuncs[size_t(index)].Code = result.actionText;
}

} // namespace korva
