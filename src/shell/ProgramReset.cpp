#include "shell/ProgramReset.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/EditAction.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/VBScriptBridge.h"
#include "actions/commands/FileSystemCommands.h"
#include "chart/ChartData.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerSelection.h"
#include "base/AnswerRecording.h"
#include "exchange/IdFixing.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "folderview/CalendarFolder.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderShow.h"
#include "folderview/PaneSizes.h"
#include "forms/CurrentFormWindow.h"
#include "forms/ElementRules.h"
#include "forms/MainRecordShow.h"
#include "forms/RecordSelectAction.h"
#include "forms/RelationGrids.h"
#include "forms/Scanner.h"
#include "forms/TextElements.h"
#include "forms/UpdateBatch.h"
#include "formula/FormulaFields.h"
#include "mainwindow/CalcErrorBar.h"
#include "mainwindow/DeveloperTools.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Notifications.h"
#include "mainwindow/RecordGrids.h"
#include "mainwindow/RecordLinks.h"
#include "mainwindow/SecondsTimer.h"
#include "mainwindow/UserButtonBars.h"
#include "net/DbAction.h"
#include "net/FailedMails.h"
#include "net/NetState.h"
#include "net/OutlookAccess.h"
#include "net/SmtpClient.h"
#include "netwindows/SpellCheck.h"
#include "options/TextOutputPages.h"
#include "parser/ParseText.h"
#include "platform/ui/Handlers.h"
#include "query/RecordSelection.h"
#include "query/RecordSets.h"
#include "store/RuleEvaluation.h"
#include "query/RuleTest.h"
#include "query/SavedQueryRun.h"
#include "records/PickerState.h"
#include "report/ReportRunState.h"
#include "report/ReportVars.h"
#include "report/RichTextToolbar.h"
#include "scripteditor/ScriptOpen.h"
#include "dialogs/CommandLine.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DesignerOpen.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/EditorLaunch.h"
#include "base/ErrorTrace.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/Fonts.h"
#include "base/InputBox.h"
#include "dialogs/IntroForm.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "store/MenuIcons.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "base/OptionsFile.h"
#include "dialogs/ProgramEnd.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "dialogs/RecordEditor.h"
#include "dialogs/RecordWindows.h"
#include "dialogs/RuleEditLaunch.h"
#include "store/ScriptInputRecord.h"
#include "base/SessionState.h"
#include "shell/TipForm.h"
#include "shell/WindowLinks.h"
#include "dialogs/WinWindows.h"
#include "dialogs/WizardLaunch.h"
#include "base/WorkModeState.h"
#include "store/CalendarHeader.h"
#include "base/CurrentUser.h"
#include "store/Database.h"
#include "store/RecordWalk.h"
#include "store/ViewSwitches.h"
#include "tableview/CellEdit.h"
#include "tableview/GridSelection.h"
#include "tableview/RecordRows.h"
#include "tableview/RuleColors.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableStyleApply.h"
#include "textout/OutputRunState.h"
#include "wizard/GroupSummaryPage.h"

namespace korva {

namespace {

void resetScriptRuns()
{
    resetRunnerState();
    resetExecutorState();
    resetFileCommands();
    resetDebugState();
    resetScriptEditor();
    setActionCommands({});
    gVBScriptRecord = RecordData{};
    gVBScriptResults.clear();
}

void resetComputations()
{
    resetCalcState();
    gFormulaErrorPending = 0;
    gFormulaErrorRecId = -1;
    gFormulaAskCancelled = 0;
    gFormulaLastIsDate = 0;
    gFormulaCacheDepth = 0;
    gFormulaDepTracking = 0;
    gInRuleEvaluation = false;
    gPromptAsked = false;
    gSelectionLimit = 200000;
    gRunningRuleSets.clear();
    gResultQueryId = {};
    gLastResultKind = 0;
    gResultGrid = nullptr;
    gRecSetQueryIndex = -1;
    gWalkFolder = FolderInfo{};
    repResetRunState();
    gReportVars = {};
    gRepContextRecord = RecordData{};
    gOutputRecIds.clear();
    gOutputRecCount = 0;
    gOutputFormId = 0;
}

void resetExchange()
{
    stopAnswerReplay();
    stopAnswerRecording();
    gReplayAnswer.clear();
    gImportFormIdMap = {};
    gImportRecIdMap = {};
    gImportFolderIdMap = {};
    ieFormulaBufferClear();
    gImportSourceOpen = false;
    gNetNewRecord = RecordData{};
    netResetState();
    resetSmtpClient();
    resetFailedMails();
    outlookRelease();
    gOutlookContactsCancel = false;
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
    removeTempFolder();
    resetProgramFolders();
    resetOptions();
    resetCommandLine();
    resetProgramEnd();
    resetRuleEdit();
    resetGroupSummaryPage();
    resetEditorLaunch();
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
    gForceLogin = false;
    gImportLoginCache.clear();
    gDesignerOpen = false;
    gScriptInputRecord = RecordData{};
    gIntroMode = introModeSplash;
    gDebugFrameShown = false;
    gDebugFrameMinimized = false;
    gEditionText.clear();
    gFontDialogCancelled.clear();
    gEditAction = {};
    gActionEditVarNames = {};
    gQueuedInputCount = 0;
    gQueuedInputText.clear();
    gDialogCancelled.clear();
    gInputMathValid = 0;
    gInputMathValue = 0;
    gChooserCancelled = false;
    gNewDbFirstForm = false;
    gShowTipsNextTime = 0;
    gPanelColorsPar.clear();
    gIgnoreControlEvents = false;
}

void resetWindowsState()
{
    // A program that starts has no main window until its start-up makes one.
    delete MainForm::loaded();
    gShowFolderList = gShowRecordList = gShowResultPane = gShowToolbar = true;
    gFormAreaWidth = 2500;
    resetPaneSizes();
    resetFolderShowState();
    gFolderNameWidth = 0;
    gActiveGridFacts = gReportListFacts = gMReportListFacts = RecordGridFacts{};
    gQueryResultGrid = 0;
    resetNotifications();
    gCalcErrorBar = CalcErrorBar{};
    gCalendarHeaderText.clear();
    resetCalendarFolderState();
    resetRuleColorCache();
    resetTableStyleGrids();
    resetSecondsTimer();
    resetDeveloperTools();
    resetWorkModeState();
    resetDebugFrame();
    resetUserButtonBars();
    resetRecordLinks();
    resetRichTextToolbar();
    resetActiveGrid();
    gCellValueChanged = false;
    resetMainRecordState();
    gCurFormWindow = nullptr;
    resetElementRules();
    resetRelationGrids();
    gOnSelectLastRecordId = 0;
    resetUpdateBatch();
    resetTextElements();
    resetScanState();
    cdResetChartState();
    gPropElementType = -1;
    gPropObjectId = -1;
    resetDesignerClipboard();
}

} // namespace

void resetProgram()
{
    resetDatabase();
    resetScriptRuns();
    resetComputations();
    resetExchange();
    resetShell();
    resetWindowsState();
    installWindowLinks();
}

} // namespace korva
