// The wizard's import page (mode 14): the user takes a source database of ours and presses item
// buttons, each importing one kind of item at once. Every press and every answer given meanwhile
// is recorded, and the recording can be saved as an update file that the update command replays
// through this page. The closing step restores the relations of everything imported.
#include "actions/ActionExecutor.h"
#include "actions/BackupCommand.h"
#include "actions/ScriptVars.h"
#include "base/AnswerRecording.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/ListPicker.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/SmallServices.h"
#include "exchange/FolderImport.h"
#include "exchange/FormImport.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "exchange/ListImport.h"
#include "exchange/ObjectImport.h"
#include "exchange/RecordImport.h"
#include "exchange/RelationRestore.h"
#include "exchange/ReportStyleImport.h"
#include "exchange/ToolbarImport.h"
#include "folderview/FolderShow.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "wizard/UpdateFile.h"
#include "wizard/WizardForm.h"

#include <QFileInfo>
#include <QTime>

#include <functional>
#include <vector>

namespace korva {

namespace {

// Places inside the page (twips): the source's prompt and path with its "..." button, then the
// item buttons in two columns of four and the save button below them.
constexpr double importLeft = 120;
constexpr double importFullWidth = 5055;
constexpr double importLabelHeight = 225;
constexpr double importBoxHeight = 315;
constexpr double importSourceTop = 480;
constexpr double importChooseWidth = 435;
constexpr double importItemsTop = 1260;
constexpr double importButtonWidth = 2475;
constexpr double importButtonHeight = 375;
constexpr double importColumnStep = 2580;
constexpr double importRowStep = 435;
constexpr double importSaveTop = 3240;

constexpr int16_t sourceButton = 0;
constexpr int16_t firstItemButton = 1;
constexpr int16_t lastItemButton = 8;
// The press of button 100 imports nothing; it only sets the buttons' enabling.
constexpr int16_t enablingOnly = 100;

const QString importButtonKind = QStringLiteral("import_butt");

bool isItemButton(int16_t index)
{
    return index >= firstItemButton && index <= lastItemButton;
}

// The list picker over the entries of a language text group, keyed "ffff" and the entry number,
// nothing chosen at first. The chosen entry's number; -1 when the picker was cancelled.
int16_t pickImportChoice(int16_t captionGroup, const std::vector<const char*>& icons)
{
    QStringList keys;
    QStringList captions;
    QStringList pictures;
    int32_t count = 0;
    for (size_t i = 0; i < icons.size(); ++i)
        suAddListItem(keys, captions, pictures, count, QStringLiteral("ffff%1").arg(i),
            txGetText(captionGroup, int16_t(i)), QString::fromLatin1(icons[i]));
    const QString key = suPickFromList(
        captions, keys, pictures, int16_t(count), false, QStringLiteral("ffff-1"), txGetText(1825, 0), QString());
    const int32_t chosen = key.startsWith(QLatin1String("ffff")) ? suKeyNumber(key) : -1;
    return chosen >= 0 && chosen < count ? int16_t(chosen) : int16_t(-1);
}

void importRecords(const QString& source)
{
    static const char* const ways[] = { "root", "recs", "sync" };
    const int16_t way = pickImportChoice(2870, { "folder", "rec", "execute" });
    if (way >= 0)
        ieImportRecords(source, QString::fromLatin1(ways[way]));
}

// Button 8: one of ten further kinds, in the order of their captions.
void importFurtherKind(const QString& source)
{
    using Import = std::function<void(const QString&)>;
    const struct {
        const char* icon;
        Import run;
    } kinds[] = {
        { "button", [](const QString& s) { ieImportToolbar(s, false); } },
        { "act2", [](const QString& s) { int32_t id = -1; ieImportUserFunction(s, id); } },
        { "query", [](const QString& s) { bool quiet = false; ieImportAllQueries(s, quiet); } },
        { "rep", [](const QString& s) { bool quiet = false; ieImportAllPrinting(s, quiet); } },
        { "dbicon", [](const QString& s) { ieImportImExPreset(s, true); } },
        { "dbicon", [](const QString& s) { ieImportImExPreset(s, false); } },
        { "var", [](const QString& s) { bool quiet = false; ieImportStaticVars(s, quiet); } },
        { "var", [](const QString& s) { bool quiet = false; ieImportAllUserFunctions(s, quiet); } },
        { "rooticon", [](const QString& s) { int32_t from = -1; int32_t to = -1; ieImportFolderTree(s, from, to); } },
        { "rooticon", [](const QString& s) { ieImportFolderProps(s); } },
    };
    std::vector<const char*> icons;
    for (const auto& kind : kinds)
        icons.push_back(kind.icon);
    const int16_t chosen = pickImportChoice(1826, icons);
    if (chosen >= 0)
        kinds[chosen].run(source);
}

void importItem(int16_t index, const QString& source)
{
    switch (index) {
    case 1:
        ieImportForm(source, -1, true, false, false, false);
        break;
    case 2:
        importRecords(source);
        break;
    case 3:
        ieImportQuery(source);
        break;
    case 4: {
        int32_t styleId = -1;
        ieImportReportStyle(source, styleId, 0, 0);
        break;
    }
    case 5: {
        int32_t timerId = -1;
        ieImportTimer(source, timerId);
        break;
    }
    case 6:
        ieImportTextOutput(source);
        break;
    case 7: {
        int32_t parserId = -1;
        ieImportParser(source, parserId);
        break;
    }
    case 8:
        importFurtherKind(source);
        break;
    default:
        break;
    }
}

// A copy of the open database beside it, named with "-before_sync" and the whole seconds since
// midnight before its extension, replacing a file of that name. True when the copy is there.
// The program makes this copy itself, so it needs no file-system grant as a script would.
bool makeBackupBeforeImport()
{
    const int seconds = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    const QString target = glFileDir(gDatabase.head.FilePath)
        + glInsertBeforeExt(
            glFileName(gDatabase.head.FilePath), QStringLiteral("-before_sync%1").arg(seconds));
    ActionLine backup;
    backup.Code = QStringLiteral("backup");
    backup.P[0] = target;
    backup.P[1] = QStringLiteral("nxx");
    backup.P[2] = QStringLiteral("alw");
    backup.P[3] = QStringLiteral("nop");
    VarStore vars;
    ActionContext context { backup, gDatabase.curRecord, mainWindowLink().window(), vars, false, -1 };
    actBackup(context);
    return QFileInfo(target).isFile();
}

} // namespace

void WizardForm::createImportPage()
{
    ImportLab(0)->setParent(ImportFrame);
    ImportLab.Load(1);
    ImportLab(0)->Move(importLeft, importSourceTop, importFullWidth, importLabelHeight);
    ImportLab(1)->Move(importLeft, importItemsTop, importFullWidth, importLabelHeight);
    for (ui::Label* label : ImportLab.members()) {
        label->setBackStyle(0);
        label->show();
    }
    ImportDBText = ui::placeControl<ui::TextBox>(ImportFrame, "ImportDBText", importLeft,
        importSourceTop + importLabelHeight + 45, importFullWidth - importChooseWidth - 60, importBoxHeight);
    // Only the "..." button takes a source: it checks the file before the page shows it.
    ImportDBText->setLocked(true);
    ImportDBText->show();

    ImportButt(sourceButton)->setParent(ImportFrame);
    ImportButt(sourceButton)->Move(importLeft + importFullWidth - importChooseWidth, ImportDBText->Top(),
        importChooseWidth, importBoxHeight);
    for (int16_t i = firstItemButton; i <= lastItemButton; ++i) {
        const int16_t column = int16_t((i - firstItemButton) / 4);
        const int16_t row = int16_t((i - firstItemButton) % 4);
        ImportButt.Load(i)->Move(importLeft + column * importColumnStep,
            importItemsTop + importLabelHeight + 45 + row * importRowStep, importButtonWidth, importButtonHeight);
    }
    for (ui::Button* button : ImportButt.members())
        button->show();
    ImportSaveButt = ui::placeControl<ui::Button>(ImportFrame, "ImportSaveButt", importLeft + importColumnStep,
        importSaveTop, importButtonWidth, importButtonHeight);
    ImportSaveButt->show();

    ImportButt.on(&ui::Button::Click, this, &WizardForm::ImportButt_Click);
    ui::on(ImportSaveButt, &ui::Button::Click, this, &WizardForm::ImportSaveButt_Click);
}

void WizardForm::loadImportPage()
{
    ImportLab(0)->setCaption(txGetText(1815, 0));
    ImportLab(1)->setCaption(txGetText(1815, 1));
    ImportButt(sourceButton)->setCaption(QStringLiteral("..."));
    for (int16_t i = firstItemButton; i <= lastItemButton; ++i)
        ImportButt(i)->setCaption(txGetText(1816, int16_t(i - firstItemButton)));
    ImportSaveButt->setCaption(txGetText(2860, 0));
}

void WizardForm::setupImportPage()
{
    gProgram.answerCount = 0;
    ImportDBText->setText(QString());
    ImportButt_Click(enablingOnly);
}

void WizardForm::EmulateImportButtClick(int16_t Index)
{
    ui::runGuarded(QStringLiteral("WizardForm.ImportButt_Click"), [this, Index] { ImportButt_Click(Index); });
}

void WizardForm::ImportButt_Click(int16_t Index)
{
    const QString source = ImportDBText->Text();
    // Record types imported by earlier presses are mapped too.
    if (!source.isEmpty())
        ieFormIdMapBuild(source);
    if (isItemButton(Index) && !gProgram.replayingUpdate)
        ieAnswerRecord(importButtonKind, ImportButt(Index)->Caption(), QString::number(Index));
    if (Index == sourceButton)
        takeImportSource();
    else if (isItemButton(Index))
        importItem(Index, source);
    showImportButtons();
}

void WizardForm::takeImportSource()
{
    gProgram.recordingAnswers = false;
    gStoreState.importLoginCache.clear();
    const QString earlierSource = ImportSourceOpened ? ImportDBText->Text() : QString();
    const QString file = gProgram.replayingUpdate
        ? ImportDBText->Text()
        : suOpenFileDialog(gProgram.dbFileFilter, QString(), false, QString());
    if (file == QLatin1String("cancel") || file.isEmpty())
        return;
    if (!ieFormIdMapBuild(file))
        return;
    const int32_t backup = gProgram.replayingUpdate
        ? AnswerYes
        : suMsgBox(txGetText(527, 0), MsgBoxYesNoCancel | MsgBoxQuestion);
    if (backup == AnswerCancel)
        return;
    // A copy the user asked for and did not get (its message was shown) stops the press: the
    // import would change the database without it.
    if (backup == AnswerYes && !makeBackupBeforeImport())
        return;
    if (!earlierSource.isEmpty())
        closeEarlierImportSession(earlierSource);

    // The login given to the file just now holds for the whole session.
    ieImportSessionBegin();
    ImportSourceOpened = true;
    ImportDBText->setText(file);
    if (!gProgram.replayingUpdate)
        startAnswerRecording();
}

// A new source ends the session of the one before: what came from it gets its relations
// restored with its own maps before the new session empties them.
void WizardForm::closeEarlierImportSession(const QString& earlierSource)
{
    const QString logins = gStoreState.importLoginCache;
    ieFormIdMapBuild(earlierSource);
    korvaImportOnClose();
    gStoreState.importLoginCache = logins;
}

void WizardForm::showImportButtons()
{
    const bool sourceShown = !ImportDBText->Text().isEmpty();
    for (int16_t i = firstItemButton; i <= lastItemButton; ++i)
        ImportButt(i)->setEnabled(sourceShown);
    ImportSaveButt->setEnabled(gProgram.answerCount > 0);
}

void WizardForm::ImportSaveButt_Click()
{
    gProgram.recordingAnswers = false;
    const QString source = ImportDBText->Text();
    const std::optional<QString> settings = suEditUpdatePackage(source + QStringLiteral("\r\n") + ieAnswersListing());
    if (settings) {
        const QString target = suSaveFileDialog(gProgram.dbFileFilter, txGetText(2855, 1), QString(), false);
        if (target != QLatin1String("cancel") && writeUpdateFile(source, target, *settings))
            suMsgBox(txGetText(2865, 0), MsgBoxInformation);
    }
    gProgram.recordingAnswers = true;
}

void WizardForm::korvaImportOnClose()
{
    gProgram.recordingAnswers = false;
    if (!ImportSourceOpened)
        return;
    ImportSourceOpened = false;
    korvaImportRestoreRelations();
    for (int32_t i = 0; i < gDatabase.head.SavedQueryCount; ++i)
        qeRepairSavedQuery(i);
    if (QWidget* main = mainWindowLink().window()) {
        if (gCurFormIndex >= 0)
            frSet(main, gCurFormIndex, false);
        frSetRoot(gDatabase.curFolder.Id, 0, false);
        gButtonBars[0] = gDatabase.head.UserToolbar;
        pvLayoutButtonBar(0);
    }
    gStoreState.importLoginCache.clear();
}

} // namespace korva
