// The folder properties (mode 4) of the settings dialog: setting up the general, content and
// scripts pages from the main window's current folder, and writing them back into the folder,
// saving it and showing it again. The colour-rules page (mode 18) is created here as well.
#include "options/OptionsForm.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "folderview/FolderShow.h"
#include "forms/RecordAccessView.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "options/ColourRulesPage.h"
#include "options/FolderContentPage.h"
#include "options/FolderGeneralPage.h"
#include "options/FolderScriptsPage.h"
#include "options/FolderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

#include <algorithm>

namespace korva {

namespace {

// The checked state as a stored switch.
QString switchText(const ui::CheckBox& check)
{
    // Anything but 1 is stored as "0", which matches the pages' load methods, where only a stored
    // 1 checks a box.
    return check.Value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// A list's position as a stored choice; nothing written while it has none (a damaged setting
// that the user did not replace stays as stored).
void setChoice(QString& params, const QString& key, const ui::ComboBox& list)
{
    if (list.ListIndex() >= 0)
        ParSet(params, key, QString::number(list.ListIndex()));
}

// True when every record of the shown folder is of the type; otherwise says which type the
// records must all have.
bool folderRecordsAreOfType(int32_t formId)
{
    // Takes the smaller of the counter and the list's real size, so the loop cannot read past the
    // list: with a counter of 12 and 10 entries it checks 10. An empty folder runs no pass and
    // accepts any type.
    const int32_t count = std::min<int32_t>(gCurFolderRecCount, int32_t(gDatabase.curFolderRecs.size()));
    for (int32_t i = 0; i < count; ++i) {
        // Made anew in each pass, so that nothing of the previous record remains in it.
        RecordData record;
        if (neLoadQeRec(gDatabase.curFolderRecs[size_t(i)], record, false, false)
            && record.FormId != formId) {
            // The first record of another type ends the check, so the user sees one message and
            // not one per record.
            suMsgBox(glFillPlaceholder(txGetText(3060, 2), formNameOfId(formId)), MsgBoxOkOnly | MsgBoxExclamation);
            return false;
        }
    }
    return true;
}

} // namespace

// Creates the page objects that setupFolderMode and applyFolderMode use without a null test, so it
// must run before either, and after the frames exist. The three folder pages make their frame
// their QObject parent, which deletes them with it. Note the frame order: RootFrame3(1) is the
// content page and RootFrame3(0) the scripts page.
void OptionsForm::createFolderPages()
{
    folderGeneral = new FolderGeneralPage(*RootFrame1);
    folderContent = new FolderContentPage(*RootFrame3(1));
    folderScripts = new FolderScriptsPage(*RootFrame3(0));
    colourRules = new ColourRulesPage(*this);
}

void OptionsForm::setupFolderMode()
{
    FolderInfo& folder = gDatabase.curFolder;
    setCaption(txGetText(250, 0) + QStringLiteral(": ") + folder.Name);
    // The content command opens on the second tab: the content page, a calendar's first page.
    if (SetFocusOnCalendarTab)
        MainTabSelectedInd = 2;
    // The request holds for one opening only; left set, it would send the next folder dialog to
    // the second tab as well.
    SetFocusOnCalendarTab = false;
    QStringList damaged;
    folderGeneral->load(folder, damaged);
    const QString contentKey = QStringLiteral("root_content_type");
    // A folder without a stored content type gets one derived from its HTML text. This must happen
    // before folderContent->load, which expects the type to be set.
    if (ParGet(folder.Params, contentKey).isEmpty())
        ParSet(folder.Params, contentKey, derivedContentType(ParGet(folder.Params, QStringLiteral("html_text"))));
    // The content page checks the same key again in its load and adds it to damaged. Collecting
    // the result of this first reading in a list of its own keeps the setting from being named
    // twice in the message.
    QStringList reportedByTheContentPage;
    const int contentType
        = storedChoice(folder.Params, contentKey, folderContentTypes, reportedByTheContentPage).value_or(-1);
    folderContent->load(folder, damaged);
    folderScripts->load(folder);

    MainTab->AddTab(txGetText(240, 0), QStringLiteral("rootp"));
    // Records, HTML and query folders share the tab key "rootp3" and differ in the caption,
    // because one page serves all three. A calendar folder brings its own pages, and a damaged
    // type (-1) gets no content tab, leaving the general and scripts tabs.
    switch (contentType) {
    case folderContentRecords:
        MainTab->AddTab(txGetText(3070, 0), QStringLiteral("rootp3"));
        break;
    case folderContentHtml:
        MainTab->AddTab(txGetText(3070, 2), QStringLiteral("rootp3"));
        break;
    case folderContentQuery:
        MainTab->AddTab(txGetText(3070, 1), QStringLiteral("rootp3"));
        break;
    case folderContentCalendar:
        setupCalendarPages();
        break;
    default:
        break;
    }
    MainTab->AddTab(txGetText(250, 2), QStringLiteral("rootp4"));
    // Shown once all pages are loaded, so that one message lists the damaged settings, one per
    // line.
    if (!damaged.isEmpty())
        suMsgBox(glFillPlaceholder(txGetText(3075, 0), damaged.join(QStringLiteral("\r\n"))),
            MsgBoxOkOnly | MsgBoxExclamation);
}

// Copies the controls into the current folder in memory, saves it and then refreshes what the main
// window shows. The record type is settled first, because it alone depends on the records already
// in the folder.
bool OptionsForm::applyFolderMode()
{
    FolderInfo& folder = gDatabase.curFolder;
    QString& params = folder.Params;
    FolderGeneralPage& general = *folderGeneral;
    FolderContentPage& content = *folderContent;
    FolderScriptsPage& scripts = *folderScripts;

    const QString typeKey = QStringLiteral("root_rectype");
    const int chosenType = content.RootRecTypeCombo->ListIndex();
    // Without a selected entry the type counts as 0, which stands for any type.
    const int32_t formId = chosenType >= 0 ? content.RootRecTypeCombo->ItemData(chosenType) : 0;
    // The order of the tests spares the records a needless check: any type (0) and an unchanged
    // type pass at once. With 5 stored and 8 chosen, a single record of form 5 brings the message
    // and 5 stays stored, while the other settings are still applied.
    if (formId == 0 || formId == ParGetNum(params, typeKey) || folderRecordsAreOfType(formId))
        ParSet(params, typeKey, QString::number(formId));

    folder.Name = general.RootNamText->Text();
    folder.Colour = general.RootCol->BackColor();
    folder.IconKey = general.RootIco->Tag();

    ParSet(params, QStringLiteral("info"), general.RootInfText->Text());
    ParSet(params, QStringLiteral("html_text"), content.RootHTMLText->Text());
    ParSet(params, QStringLiteral("root_hide_head"), switchText(*general.RootHideHeadCheck));
    ParSet(params, QStringLiteral("root_script_run"), switchText(*scripts.RootScriptCheck(0)));
    ParSet(params, QStringLiteral("root_script_reorder"), switchText(*scripts.RootScriptCheck(1)));
    // The scripts are stored even when their switches are off, so switching one on again later
    // finds its text.
    ParSet(params, QStringLiteral("root_script"), scripts.RootHTMLButt(1)->Tag());
    ParSet(params, QStringLiteral("root_script_reorder_sc"), scripts.RootHTMLButt(4)->Tag());
    ParSet(params, QStringLiteral("root_query"), content.RootHTMLButt(2)->Tag());
    ParSet(params, QStringLiteral("root_norecmsg"), content.RootHTMLButt(3)->Tag());
    // Goes through setChoice, as do the toolbar and layout choices, because the list may stand at
    // -1 after a damaged setting. A plain ParSet would replace the stored value with "-1".
    setChoice(params, QStringLiteral("root_content_type"), *content.RootContCombo);
    ParSet(params, QStringLiteral("root_toolbar"), general.RootToolbarButt->Tag());
    setChoice(params, QStringLiteral("root_toolbar_show"), *general.RootToolbarCombo);
    setChoice(params, QStringLiteral("root_layout"), *content.RootContentLayoutCombo);

    if (content.RootContCombo->ListIndex() == folderContentCalendar && !applyCalendarPages())
        return true;

    for (ui::CheckBox* check : content.RootRecCheck.members())
        ParSet(params, FolderContentPage::folderBlockKeys()[check->Index()], switchText(*check));

    if (!neSaveRoot(folder.Id, folder, false))
        suMsgBox(txGetText(3075, 2), MsgBoxOkOnly | MsgBoxExclamation);
    pvRefreshFolderNode(folder);
    // An id of -1 means that there is no current record, and so no record access to show again.
    if (gDatabase.curRecord.Id != -1)
        frShowRecordAccess(gDatabase.curRecord, mainWindowLink().window());
    // Comes last, when the folder's name, parameters and tree node are up to date, and passes the
    // current record's id along with the folder's.
    frSetRoot(folder.Id, gDatabase.curRecord.Id, false);
    return true;
}

} // namespace korva
