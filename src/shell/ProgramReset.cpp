/*
 * Returns the program to its start values within one process, so that the next run does not see
 * what the last one left. resetProgram closes the database, then works through script runs,
 * computations, exchange, shell and windows, and installs the window links at the end. The helpers
 * hold no state of their own: they call other modules' reset functions and assign shared globals
 * directly. Structs such as gDialogsState and gStoreState are reset field by field, so a field
 * added to them needs a line here or in a module's own reset.
 */
#include "shell/ProgramReset.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/VBScriptBridge.h"
#include "actions/commands/FileSystemCommands.h"
#include "base/AnswerRecording.h"
#include "base/CurrentUser.h"
#include "base/ErrorTrace.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "base/SessionState.h"
#include "base/WorkModeState.h"
#include "chart/ChartData.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "dialogs/CommandLine.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/DialogsState.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/Fonts.h"
#include "dialogs/IntroForm.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/ProgramEnd.h"
#include "dialogs/RecordEditor.h"
#include "dialogs/RecordWindows.h"
#include "dialogs/RuleEditLaunch.h"
#include "dialogs/WinWindows.h"
#include "dialogs/WizardLaunch.h"
#include "exchange/ExchangeState.h"
#include "exchange/IdFixing.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "folderview/CalendarFolder.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/PaneSizes.h"
#include "forms/ElementRules.h"
#include "forms/FormsState.h"
#include "forms/MainRecordShow.h"
#include "forms/RecordSelectAction.h"
#include "forms/RelationGrids.h"
#include "forms/Scanner.h"
#include "forms/TextElements.h"
#include "forms/UpdateBatch.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "formula/OutputRunState.h"
#include "mainwindow/CalcErrorBar.h"
#include "mainwindow/DeveloperTools.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Notifications.h"
#include "mainwindow/RecordGrids.h"
#include "mainwindow/RecordLinks.h"
#include "mainwindow/SecondsTimer.h"
#include "mainwindow/UserButtonBars.h"
#include "mainwindow/UserTimers.h"
#include "net/DbAction.h"
#include "net/FailedMails.h"
#include "net/NetState.h"
#include "net/OutlookAccess.h"
#include "net/SettingSecrets.h"
#include "net/SmtpClient.h"
#include "netwindows/SpellCheck.h"
#include "options/TextOutputPages.h"
#include "parser/ParseText.h"
#include "platform/ui/Handlers.h"
#include "query/CurrentFormWindow.h"
#include "query/QueryState.h"
#include "query/RecordSelection.h"
#include "query/RecordSets.h"
#include "query/RuleTest.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "records/PickerState.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"
#include "report/RichTextToolbar.h"
#include "scripteditor/ScriptOpen.h"
#include "shell/TipForm.h"
#include "shell/WindowLinks.h"
#include "store/Database.h"
#include "store/MenuIcons.h"
#include "store/RecordWalk.h"
#include "store/RuleEvaluation.h"
#include "store/ScriptInputRecord.h"
#include "store/StoreState.h"
#include "tableview/CellEdit.h"
#include "tableview/GridSelection.h"
#include "tableview/RecordRows.h"
#include "tableview/RuleColors.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableViewState.h"
#include "wizard/GroupSummaryPage.h"

namespace korva {

namespace {

// Resets the modules that run scripts, then the record and results a VBScript run leaves in
// gActionsState. The action-editing fields of the same struct are reset in resetShell.
void resetScriptRuns()
{
    resetRunnerState();
    resetExecutorState();
    resetFileCommands();
    resetDebugState();
    resetScriptEditor();
    // An empty value replaces the commands set before, so none of them carries over into the next
    // run.
    setActionCommands({});
    gActionsState.vBScriptRecord = RecordData{};
    gActionsState.vBScriptResults.clear();
}

// Start values here are not all zero: formulaErrorRecId and recSetQueryIndex begin at -1, because
// 0 could be taken for a real index.
void resetComputations()
{
    resetCalcState();
    gFormulaState.formulaErrorPending = 0;
    gFormulaState.formulaErrorRecId = -1;
    gFormulaState.formulaAskCancelled = 0;
    gFormulaState.formulaLastIsDate = 0;
    gFormulaState.formulaCacheDepth = 0;
    gFormulaState.formulaDepTracking = 0;
    gInRuleEvaluation = false;
    gQueryState.promptAsked = false;
    // The limit starts at 200000, so a value set during one run does not shorten or widen the
    // selections of the next.
    gQueryState.selectionLimit = 200000;
    gQueryState.runningRuleSets.clear();
    gQueryWindowsState.resultQueryId = {};
    gQueryWindowsState.lastResultKind = 0;
    // Dropped before resetWindowsState deletes the main window; a pointer to a grid inside that
    // window would otherwise dangle.
    gQueryWindowsState.resultGrid = nullptr;
    gQueryState.recSetQueryIndex = -1;
    gStoreState.walkFolder = FolderInfo{};
    repResetRunState();
    gReportVars = {};
    gReportState.repContextRecord = RecordData{};
    // The list and its separate count are emptied together, so the count cannot exceed the ids
    // that are there.
    gOutputRecIds.clear();
    gOutputRecCount = 0;
    gOutputFormId = 0;
}

// Stops answer replay and recording first, then clears the answer held for replay, the import maps
// and the network state.
void resetExchange()
{
    stopAnswerReplay();
    stopAnswerRecording();
    gReplayAnswer.clear();
    // The form, record and folder maps are emptied as a set; a leftover in one would mix ids of an
    // earlier import into the next.
    gImportFormIdMap = {};
    gImportRecIdMap = {};
    gExchangeState.importFolderIdMap = {};
    ieFormulaBufferClear();
    gImportSourceOpen = false;
    gNetNewRecord = RecordData{};
    netResetState();
    resetSmtpClient();
    resetFailedMails();
    forgetSessionSecrets();
    outlookRelease();
    gNetState.outlookContactsCancel = false;
    resetSpellCheck();
    gParserTestResults.clear();
}

void resetShell()
{
    resetLog();
    resetTexts();
    resetErrorTrace();
    ui::setErrorSink({});
    resetProgramGlobals();
    // The temp folder is removed while the program folders still have their values;
    // resetProgramFolders comes after it.
    removeTempFolder();
    resetProgramFolders();
    resetOptions();
    resetCommandLine();
    resetProgramEnd();
    resetRuleEdit();
    resetGroupSummaryPage();
    resetEditorLaunch();
    // With no window installed, suOpenRecordEditor shows nothing but still makes its caller the
    // current form window.
    setRecordEditorWindow(nullptr);
    resetRecordWindows();
    resetOptionsDialogLaunch();
    resetEditTextOutput();
    resetSession();
    resetPickers();
    resetProgress();
    resetFontCaches();
    resetMenuIconCache();
    resetFileDialog();
    resetParamStringState();
    resetTopmost();
    gStoreState.forceLogin = false;
    gStoreState.importLoginCache.clear();
    gDialogsState.designerOpen = false;
    gScriptInputRecord = RecordData{};
    gDialogsState.introMode = introModeSplash;
    gDialogsState.debugFrameShown = false;
    gDialogsState.debugFrameMinimized = false;
    gDialogsState.editionText.clear();
    gDialogsState.fontDialogCancelled.clear();
    // These two belong to gActionsState like the VBScript values in resetScriptRuns, so that
    // struct is complete only after both helpers have run.
    gActionsState.editAction = {};
    gActionsState.actionEditVarNames = {};
    // Count and text of the queued input go together; a count left above 0 would announce input
    // that the cleared text no longer holds.
    gProgram.queuedInputCount = 0;
    gProgram.queuedInputText.clear();
    gProgram.dialogCancelled.clear();
    gProgram.inputMathValid = 0;
    gProgram.inputMathValue = 0;
    gChooserCancelled = false;
    gDialogsState.newDbFirstForm = false;
    gShowTipsNextTime = 0;
    gDialogsState.panelColorsPar.clear();
    gIgnoreControlEvents = false;
}

// Deletes the main window before assigning the view state, so whatever its teardown writes is
// overwritten by the start values below. Without a loaded window the delete is given null and does
// nothing.
void resetWindowsState()
{
    // A program that starts has no main window until its start-up makes one.
    delete MainForm::loaded();
    // The assignment runs from right to left, so all four parts of the window start visible.
    gStoreState.showFolderList = gStoreState.showRecordList = gStoreState.showResultPane
        = gStoreState.showToolbar = true;
    gStoreState.formAreaWidth = 2500;
    resetPaneSizes();
    resetFolderShowState();
    gFolderViewState.folderNameWidth = 0;
    // One default-made value is copied into all three, so the active grid starts with the same
    // facts as both report lists.
    gActiveGridFacts = gReportListFacts = gMReportListFacts = RecordGridFacts{};
    gQueryResultGrid = 0;
    resetNotifications();
    gCalcErrorBar = CalcErrorBar{};
    gStoreState.calendarHeaderText.clear();
    resetCalendarFolderState();
    resetRuleColorCache();
    resetTableStyleGrids();
    resetSecondsTimer();
    resetUserTimers();
    resetDeveloperTools();
    resetWorkModeState();
    resetDebugFrame();
    resetUserButtonBars();
    resetRecordLinks();
    resetRichTextToolbar();
    resetActiveGrid();
    gTableViewState.cellValueChanged = false;
    resetMainRecordState();
    // suOpenRecordEditor leaves its caller here, and that window may be gone by now.
    gCurFormWindow = nullptr;
    resetElementRules();
    resetRelationGrids();
    gFormsState.onSelectLastRecordId = 0;
    resetUpdateBatch();
    resetTextElements();
    resetScanState();
    cdResetChartState();
    // Type and object id go to -1 together, so neither is left paired with a stale partner.
    gDesignerState.propElementType = -1;
    gDesignerState.propObjectId = -1;
    resetDesignerClipboard();
}

} // namespace

void resetProgram()
{
    // The database goes first, while the settings, log and windows it was used with are still in
    // place.
    resetDatabase();
    resetScriptRuns();
    resetComputations();
    resetExchange();
    resetShell();
    resetWindowsState();
    // Must stay last: the steps above empty installed hooks, such as the record editor window, and
    // would wipe links installed earlier.
    installWindowLinks();
}

} // namespace korva
