// User functions in the script editor: their tree, inserting calls, creating, opening,
// deleting and the properties of the edited function, and the window caption.
#include "scripteditor/ScriptForm.h"

#include "actions/UserFunctionIndex.h"
#include "actions/UserFunctionParams.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/SessionState.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/UserFunctionEditor.h"
#include "dialogs/UserFunctionPicker.h"
#include "options/UserFunctionPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/HeadLists.h"
#include "store/Timers.h"

#include <QStringList>

namespace korva {

namespace {

const QString ufIcon = QStringLiteral("add_sub");
// Does not start with "ufun", so the tests for function nodes below do not match the root.
const QString ufRoot = QStringLiteral("ufncs");

// Takes the function's Id. The tree's node keys have the same "ufun" form but hold the position in
// userFuncs, so the two must not be interchanged.
QString callHint(int32_t id) { return u"ufun" + QString::number(id); }

bool askDeleteUserFunction(const QString& name)
{
    return suMsgBox(glFillPlaceholder(txGetText(2206, 1), name), MsgBoxYesNoCancel | MsgBoxQuestion) == AnswerYes;
}

} // namespace

// Node keys carry positions, so they no longer match once a function is erased from the list. The
// loop is bounded by both the count and the vector's size.
void ScriptForm::fillUserFunctionTree()
{
    ScriptUFTree->Clear();
    ScriptUFTree->AddNode(QString(), ui::Relation::Last, ufRoot, txGetText(2271, 0), ufIcon);
    for (int32_t i = 0; i < gDatabase.userFuncCount && i < int32_t(gDatabase.userFuncs.size()); ++i)
        ScriptUFTree->AddNode(ufRoot, ui::Relation::Child, u"ufun" + QString::number(i),
            gDatabase.userFuncs[size_t(i)].Name, ufIcon);
}

void ScriptForm::ScriptUFTree_DblClick()
{
    const QTreeWidgetItem* node = ScriptUFTree->SelectedItem();
    const QString key = node ? ui::TreeView::NodeKey(node) : QString();
    if (!key.startsWith(QLatin1String("ufun")))
        return;
    // The digits after "ufun" are the position: "ufun3" means userFuncs[3], whose Id goes into the
    // inserted call.
    const int32_t index = key.mid(4).toInt();
    if (index < 0 || index >= gDatabase.userFuncCount)
        return;
    AddLine(ScriptLineKind::Action, callHint(gDatabase.userFuncs[size_t(index)].Id), false);
    // The new call is opened at once, as the line command Edit does, so its arguments can be given.
    PendingCommand = QStringLiteral("editline");
    // Started after PendingCommand is set; the command is left to the timer instead of being run
    // inside the double-click handler.
    mnuPTimer->setEnabled(true);
}

// A right click offers New on the root, and Edit and Delete on a function. The node's key is put
// in the tag of the menu item, which tells its handler what was clicked.
void ScriptForm::ScriptUFTree_MouseUp(int16_t Button, int16_t, double, double)
{
    preparePopup(false);
    const QTreeWidgetItem* node = ScriptUFTree->SelectedItem();
    if (Button != rightMouseButton || !node)
        return;
    const QString key = ui::TreeView::NodeKey(node);
    if (key == ufRoot) {
        mnuPNew->setEnabled(true);
        mnuPNew->setTag(ufRoot);
    } else if (key.startsWith(QLatin1String("ufun"))) {
        mnuPDel->setEnabled(true);
        mnuPDel->setTag(key);
        mnuPEdit->setEnabled(true);
        mnuPEdit->setTag(key);
    }
    if (mnuPEdit->Enabled() || mnuPDel->Enabled() || mnuPNew->Enabled())
        PopupMenu(mnuPUpEdit);
}

void ScriptForm::InsertUserFunctionCall()
{
    // An answer of -1 means that no function was picked.
    const int32_t id = suPickUserFunction(-1, QString());
    if (id != -1)
        AddLine(ScriptLineKind::Action, callHint(id), false);
}

// The name is asked for before anything is added, so cancelling leaves the list unchanged. With
// four functions the name offered is "My Function 5".
void ScriptForm::CreateUserFunction()
{
    const QString name
        = suInputBox(txGetText(2202, 1), u"My Function " + QString::number(gDatabase.userFuncCount + 1));
    // Cancelling is read from this flag and not from the text, so an empty name is still accepted.
    if (gProgram.dialogCancelled == u"1")
        return;
    if (!frAddUserFunction())
        return;
    // The new function is the last in the list. This reference is not used after the editor has
    // been open, since changes to the vector could make it invalid.
    UserFunction& created = gDatabase.userFuncs[size_t(gDatabase.userFuncCount - 1)];
    created.Name = name;
    suOpenUserFunctionEditor(created.Id);
    // The list may have changed while the other editor was open, so the position of the function
    // edited here is looked up again by its id.
    if (UFunctionID > 0)
        UFunctionIndex = int16_t(suUserFunctionIndex(UFunctionID));
    SetScriptTree();
}

void ScriptForm::ModifyUserFunction()
{
    const int32_t id = suPickUserFunction(-1, QString());
    if (id != -1) {
        suOpenUserFunctionEditor(id);
        if (UFunctionID > 0)
            UFunctionIndex = int16_t(suUserFunctionIndex(UFunctionID));
    }
    SetScriptTree();
}

void ScriptForm::EditUserFunctionProps()
{
    if (UFunctionID <= 0)
        return;
    // The position is looked up afresh before use. The caption is renewed afterwards because it
    // shows the function's name and parameters.
    UFunctionIndex = int16_t(suUserFunctionIndex(UFunctionID));
    suEditUserFunctionProps(UFunctionIndex);
    SetEditorCaption();
    SetScriptTree();
}

// Does not erase the function itself: it marks the outcome as "del" and hides the form, leaving
// the function in the list.
void ScriptForm::DeleteOwnUserFunction()
{
    const int32_t index = suUserFunctionIndex(UFunctionID);
    if (index < 0 || !askDeleteUserFunction(gDatabase.userFuncs[size_t(index)].Name))
        return;
    CancelButt->setTag(QStringLiteral("del"));
    Hide();
}

// Deletes the function at a position in the list, with the checks in a fixed order: the function
// edited here goes through DeleteOwnUserFunction, one open elsewhere is refused, and the rest are
// erased after a Yes.
void ScriptForm::deleteUserFunctionAt(int32_t index)
{
    if (index < 0 || index >= gDatabase.userFuncCount)
        return;
    const UserFunction& function = gDatabase.userFuncs[size_t(index)];
    if (UFunctionID > 0 && function.Id == UFunctionID) {
        DeleteOwnUserFunction();
        return;
    }
    // A function open in another editor window is not deleted under it: that window would
    // store its result into a function that no longer exists.
    if (gSession.OpenUserFuncEditors.contains(u'*' + QString::number(function.Id) + u'*')) {
        suMsgBox(txGetText(2206, 2), MsgBoxOkOnly | MsgBoxInformation);
        return;
    }
    if (!askDeleteUserFunction(function.Name))
        return;
    // From here on the reference function is no longer valid and must not be used.
    gDatabase.userFuncs.erase(gDatabase.userFuncs.begin() + index);
    --gDatabase.userFuncCount;
    // Erasing moves later functions down: if this editor's function was at position 5 and position
    // 2 is erased, it is now at 4.
    if (UFunctionID > 0)
        UFunctionIndex = int16_t(suUserFunctionIndex(UFunctionID));
    SetScriptTree();
}

// The designer comes first, then the debug view, then the user function, and last the plain title,
// also used when the function's id is not found.
void ScriptForm::SetEditorCaption()
{
    if (IsScriptDesigner) {
        setCaption(txGetText(1780, 0) + u" - " + ScriptCaption);
        return;
    }
    if (IsDebugView) {
        setCaption(txGetText(2390, 0));
        return;
    }
    const int32_t index = UFunctionID > 0 ? suUserFunctionIndex(UFunctionID) : -1;
    if (index < 0) {
        setCaption(txGetText(1780, 0));
        return;
    }
    const UserFunction& function = gDatabase.userFuncs[size_t(index)];
    QStringList refs;
    // Parameter names are stored as parname0, parname1 and so on. A function Sum with a and b is
    // shown as its name and both variable references in brackets; without parameters the brackets
    // stay empty.
    const int32_t count = pvUserFuncParamCount(function.Params);
    for (int32_t i = 0; i < count; ++i)
        refs << pvMakeVarRef(ParGet(function.Params, u"parname" + QString::number(i)));
    setCaption(function.Name + u" (" + refs.join(QStringLiteral(", ")) + u')');
}

} // namespace korva
