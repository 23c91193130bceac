// Opening the script editor in its modes, loading and saving the script, and closing it.
#include "scripteditor/ScriptOpen.h"

#include "actions/ActionsState.h"
#include "actions/NameLists.h"
#include "actions/RecordTitle.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "actions/UserFunctionIndex.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "exchange/ExchangeState.h"
#include "exchange/ScriptWalk.h"
#include "folderview/FolderToolbar.h"
#include "folderview/FolderViewState.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "scripteditor/ScriptClipboard.h"
#include "scripteditor/ScriptEditorState.h"
#include "scripteditor/ScriptForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/Timers.h"
#include "store/WriteFailure.h"

#include <QAction>
#include <QVariant>

namespace korva {

namespace {

const QString scriptCode = QStringLiteral("script");
// Init takes these two words in place of an action text to open the editor as designer or debug
// view.
const QString designerMode = QStringLiteral("script_designer");
const QString debugMode = QStringLiteral("debug");
const QColor debugLineColor(255, 150, 150);

// Writes the script back to the place of the database the designer shows; false, told, when the
// folder that holds the place could not be saved.
bool writeScriptToPlace(const QString& key, const QString& text)
{
    // The text reaches ieScriptWalk through this shared field, so it must be set before the call.
    gExchangeState.scriptWalkText = text;
    return neStoredOrTold(ieScriptWalk(QStringLiteral("set_script"), key));
}

// Removes the script of a place of the database; a folder that could not be saved is told.
void deleteScriptAtPlace(const QString& key) { neStoredOrTold(ieScriptWalk(QStringLiteral("delete_script"), key)); }

// A folder's script was written to the store: the main window's copy of the current folder takes
// the stored settings (so that saving the folder later does not write the old scripts back), and
// the folder toolbar shown is loaded again (so that its buttons run the new actions). The key is
// the folders' group, the place's caption and the folder's id, joined by "::".
void reloadFolderOfScript(const QString& key)
{
    // For a key such as "group::Notes::12" the folder id is 12. Keys without exactly three parts,
    // or with another group in front, are not a folder's script and need no reload.
    const QStringList parts = key.split(QStringLiteral("::"));
    if (parts.size() != 3 || parts[0] != txGetText(1799, 6))
        return;
    const auto folderId = int32_t(repRoundToLong(mathSafeVal(parts[2], true)));
    // Just Params is taken over from the stored folder; the other fields of the current folder
    // stay as they are in memory.
    if (folderId == gDatabase.curFolder.Id) {
        FolderInfo stored;
        neLoadRoot(folderId, stored, true);
        gDatabase.curFolder.Params = stored.Params;
    }
    // Tested apart from the current folder, because the toolbar shown is tracked by its own owner
    // id, which need not be the current folder's.
    if (folderId != gFolderViewState.folderToolbarOwner)
        return;
    gFolderViewState.folderToolbarOwner = frFolderToolbar(gDatabase.curFolder, gButtonBars[1]);
    gFolderViewState.folderHasToolbar = gFolderViewState.folderToolbarOwner > 0;
    pvLayoutButtonBar(1);
}

// SaveScript and BuiltScriptAction both go through here, so the same lines give the same action in
// both. P[0] holds the script and P[1] the predefined variables.
ActionLine scriptActionOfLines(int32_t count, const std::vector<ScriptLine>& lines, const QString& predefined)
{
    ActionLine action;
    action.Code = scriptCode;
    action.P[0] = pvBuildScript(count, lines);
    action.P[1] = predefined;
    return action;
}

} // namespace

QString scriptActionOf(const QString& action)
{
    if (pvParseActionLine(action).Code == scriptCode)
        return action;
    ActionLine script;
    script.Code = scriptCode;
    // The action becomes the single line of a new script, with empty Params. For an empty action
    // P[0] stays empty and the result is a script without lines.
    if (!action.isEmpty())
        script.P[0] = pvBuildScript(1, { ScriptLine { ScriptLineKind::Action, action, QString() } });
    return pvBuildActionLine(script);
}

void resetScriptEditor()
{
    gActionsState.editAction = ActionLine();
    gScriptEditorState.scriptEditorVarLists = VarNameLists();
    gScriptEditorState.scriptLineClipboard.clear();
}

// Prepares the form for one of three uses: editing an action, the designer, or the debug view.
// Everything is first set to a neutral state, because the form may still look as its last use left
// it; then the mode adjusts buttons and panels, and finally the script is loaded into ScriptLines
// and the grid. A functionId above 0 makes the code of that user function the text to edit.
void ScriptForm::Init(const QString& ActSS, int32_t functionId, const QString& PredifinedVarsSSNew)
{
    load();
    UFunctionID = functionId;
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    mnuQuit->setCaption(txGetText(1782, 3));
    IsScriptDesigner = false;
    IsDebugView = false;
    // Enabled again below for plain editing alone. OkButt_Click tests this state, so OK does
    // nothing in the designer and the debug view.
    OkButt->setEnabled(false);
    ruleBar->show();
    DebugBar->hide();
    DebugPanelPic->hide();
    DebugRecordLab->hide();
    DebugVarsFrame->hide();
    StandartPanelPic->show();

    QString text = ActSS;
    bool published = false;
    if (ActSS == designerMode) {
        CancelButt->setCaption(txGetText(372, 0));
        mnuQuit->setCaption(txGetText(2355, 2));
        IsScriptDesigner = true;
        // No place is chosen yet, and with this empty ScriptClose has nothing to write.
        ScriptDesignerIDNow.clear();
        text.clear();
    } else if (ActSS == debugMode) {
        IsDebugView = true;
        DebugPanelPic->show();
        DebugBar->show();
        DebugVarsFrame->show();
        StandartPanelPic->hide();
        ruleBar->hide();
        text.clear();
        // Reads the flag and clears it in one step. The next stop in the same script then finds
        // false and keeps the lines already in the grid, moving just the mark.
        published = std::exchange(gActionsState.debugScriptPublished, false);
        DebugVarsList->removeAllRows();
        for (const VarStore* store :
            { &gActionsState.debugVars, &gDatabase.globalVars, &gDatabase.staticVars })
            for (int32_t i = 0; i < store->Count; ++i)
                DebugVarsList->appendRow({ pvMakeVarRef(store->Entries[i].Name), store->Entries[i].Value });
        // Which record the stopped action runs on: in a record cycle, the record of the pass.
        const int32_t recordId = gActionsState.debugRecordId;
        // With no record the label stays hidden, as set above. Record 12 titled "Smith" is shown
        // as "Smith (12)", an untitled one as "12".
        if (recordId > 0) {
            const QString title = frRecordTitleById(recordId);
            const QString number = QString::number(recordId);
            DebugRecordLab->setCaption(glFillPlaceholder(
                txGetText(6632, 0), title.isEmpty() ? number : title + QStringLiteral(" (") + number + u')'));
            DebugRecordLab->show();
        }
    } else {
        OkButt->setEnabled(true);
    }

    for (ui::Menu* menu : { mnuScript, mnuDebug, mnuEditM, mnuAdd, mnuUFunctions })
        menu->setEnabled(!IsDebugView);
    SHTreeButt->setVisible(!IsDebugView);
    ShowScriptTree = !IsDebugView;
    mnuLine123->setVisible(!IsScriptDesigner);
    mnuSave->setVisible(!IsScriptDesigner);
    mnuDebug->setVisible(IsScriptDesigner);
    SetDebugMode();

    const bool function = UFunctionID > 0;
    for (ui::Menu* menu : { mnuUFDelete, mnuUFProps, mnuLineUF })
        menu->setVisible(function);
    ruleBar->setButtonVisible(QStringLiteral("ufprops"), function);
    ruleBar->setButtonVisible(QStringLiteral("ufline"), function);
    if (function) {
        // If the function is not found the index is negative and the text passed in stays in use.
        UFunctionIndex = static_cast<int16_t>(suUserFunctionIndex(UFunctionID));
        if (UFunctionIndex >= 0)
            text = gDatabase.userFuncs[size_t(UFunctionIndex)].Code;
    }
    // Comes after the mode flags and UFunctionID are set, since the caption is chosen from them.
    SetEditorCaption();

    // A debug stop without a newly published script skips the loading altogether, so ScriptLines,
    // grid and tabs remain from the stop before.
    if (!IsDebugView || published) {
        if (text.isEmpty()) {
            ScriptAction.P[0].clear();
        } else {
            // If the text is some other action, its first argument is not a script and is cleared
            // before the parsing below can take it for one.
            ScriptAction = pvParseActionLine(text);
            if (ScriptAction.Code == scriptCode)
                PredefinedVars = ScriptAction.P[1];
            else
                ScriptAction.P[0].clear();
        }
        ScriptLines.clear();
        ScriptLineCount = 0;
        // The count is set after a successful parse and is 0 otherwise. The editor goes by
        // ScriptLineCount, not by the size of ScriptLines.
        if (ScriptAction.P[0].size() > 1 && pvParseScript(ScriptAction.P[0], ScriptLines))
            ScriptLineCount = int32_t(ScriptLines.size());
        // Variables passed by the caller take precedence over those stored in the action.
        if (!PredifinedVarsSSNew.isEmpty())
            PredefinedVars = PredifinedVarsSSNew;
        // CancelButt_Click hands ScriptAction back, so it has to be a script action even if the
        // text was empty or of another kind.
        ScriptAction.Code = scriptCode;
        setupLineGrid();
        // The debugger's lines replace the parsed ones and must be in place before the grid is
        // filled.
        if (IsDebugView && gActionsState.debugScriptLines) {
            ScriptLines = *gActionsState.debugScriptLines;
            ScriptLineCount = gActionsState.debugScriptLineCount;
        }
        RefillLineGrid(-1);
        SetScriptTree();
        TreeStrip->ClearTabs();
        if (IsScriptDesigner) {
            SetBrowseList();
            TreeStrip->AddTab(txGetText(2355, 0), QStringLiteral("browse"));
            // The browse tab is the only one at this moment, so index 1 selects it; the other tabs
            // are added behind it.
            TreeStrip->setSelectedIndex(1);
        }
        TreeStrip->AddTab(txGetText(2273, 0), QStringLiteral("vars"));
        TreeStrip->AddTab(txGetText(2273, 1), QStringLiteral("ufs"));
        TreeStrip_Click();
    }
    if (IsDebugView)
        showDebugStop(published);
    LayOut();
    mnuDelete->setEnabled(IsScriptDesigner);
    EditCommand(-1);
}

// Moves the coloured mark to the line where the debugger stopped. With a newly published script
// the rows have just been rebuilt, so there is no old mark to remove.
void ScriptForm::showDebugStop(bool published)
{
    if (!published && LastDebugLine >= 0 && LastDebugLine < ScriptLineCount) {
        grid::CellStyle look = sLineList->rowStyle(LastDebugLine + 1);
        look.backColor = QColor(Qt::white);
        sLineList->setRowStyle(LastDebugLine + 1, look);
    }
    sLineList->clearSelection();
    if (gActionsState.debugCurrentLine < 0 || gActionsState.debugCurrentLine >= ScriptLineCount)
        return;
    const int row = gActionsState.debugCurrentLine + 1;
    // The current row, not selected: its own colour marks it.
    sLineList->setCurrentRow(row);
    sLineList->clearSelection();
    grid::CellStyle look = sLineList->rowStyle(row);
    look.backColor = debugLineColor;
    sLineList->setRowStyle(row, look);
    LastDebugLine = gActionsState.debugCurrentLine;
}

// Puts the edited script into the shared editAction; nothing is written to the database here.
// BuiltScriptAction gives the same content as text without changing shared state.
void ScriptForm::SaveScript()
{
    gActionsState.editAction = scriptActionOfLines(ScriptLineCount, ScriptLines, PredefinedVars);
}

QString ScriptForm::BuiltScriptAction() const
{
    return pvBuildActionLine(scriptActionOfLines(ScriptLineCount, ScriptLines, PredefinedVars));
}

// Writes the designer's script back to its place if it changed, and returns whether the caller may
// go on. A script that fails CheckScript gives false even when closing, so the editor stays open.
// Outside the designer, or with no place chosen, there is nothing to do.
bool ScriptForm::ScriptClose(bool closing)
{
    if (!IsScriptDesigner || ScriptDesignerIDNow.isEmpty())
        return true;
    SaveScript();
    if (!CheckScript())
        return false;
    const QString text = pvBuildActionLine(gActionsState.editAction);
    // An unchanged script is not written, which also spares reloading the folder and its toolbar.
    if (text == DesignerScriptAsLoaded)
        return true;
    if (!writeScriptToPlace(ScriptDesignerIDNow, text))
        // Told. Moving on within the designer keeps the script shown, to be written again on the
        // next attempt; closing the designer lets it go.
        return closing;
    // The text just stored becomes the new basis for comparison, so a second call without edits
    // writes nothing.
    DesignerScriptAsLoaded = text;
    reloadFolderOfScript(ScriptDesignerIDNow);
    return true;
}

// Turns the grid's current row into a line index: row 3 gives 2. An empty script or a row outside
// 1 to ScriptLineCount gives -1, which callers must test before using it as an index.
int32_t ScriptForm::sLineNow() const
{
    if (ScriptLineCount == 0 || sLineList->rowCount() == 0)
        return -1;
    const int row = sLineList->currentRow();
    return row >= 1 && row <= ScriptLineCount ? row - 1 : -1;
}

// Gathers the names into the form's own lists and copies them to the shared state. OK and Cancel
// empty the shared copy when the editor closes.
void ScriptForm::SetVL3()
{
    pvClearVarLists(VarLists);
    pvGetGlobalVarNames(VarLists.Globals);
    pvGetStaticVarNames(VarLists.Statics);
    pvCollectScriptLocalVars(ScriptLines, ScriptLineCount, VarLists.Locals);
    pvCollectUserFunctionVars(VarLists.Defined, UFunctionID, PredefinedVars);
    gScriptEditorState.scriptEditorVarLists = VarLists;
}

// The outcome is left in the tag of CancelButt before the form hides: empty for accepted, "1" for
// cancelled, "del" when the edited user function is to be deleted. A script that fails the check
// keeps the form open.
void ScriptForm::OkButt_Click()
{
    if (!OkButt->isEnabled() || !CheckScript())
        return;
    pvClearVarLists(gScriptEditorState.scriptEditorVarLists);
    CancelButt->setTag(QString());
    SaveScript();
    Hide();
}

void ScriptForm::CancelButt_Click()
{
    if (IsDebugView) {
        CloseDebugWnd(1);
        return;
    }
    if (!ScriptClose(true))
        return;
    CancelButt->setTag(QStringLiteral("1"));
    // Has to follow ScriptClose, which in the designer puts the edited script into editAction;
    // here the action as it was loaded takes its place.
    gActionsState.editAction = ScriptAction;
    pvClearVarLists(gScriptEditorState.scriptEditorVarLists);
    Hide();
}

// A close that does not come from code is stopped and handled as a click on Cancel, so the form is
// hidden rather than unloaded and the designer's script still gets written.
void ScriptForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    if (UnloadMode == int16_t(ui::CloseReason::Code))
        return;
    Cancel = 1;
    CancelButt_Click();
}

void ScriptForm::mnuDelete_Click()
{
    if (!IsScriptDesigner)
        return;
    // A script without lines is deleted without a question. No and Cancel both leave it in place.
    if (ScriptLineCount > 0 && suMsgBox(txGetText(2360, 1), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return;
    deleteScriptAtPlace(
        BrowseTree->SelectedItem() ? ui::TreeView::NodeKey(BrowseTree->SelectedItem()) : QString());
    SetBrowseList();
}

} // namespace korva
