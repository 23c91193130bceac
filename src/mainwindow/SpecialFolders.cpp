/*
 * Makes folders whose content is an HTML page, a chart, a calendar or a query, and edits that
 * content later. A new folder goes from the menu item to its entry in specialKinds, then to the
 * dialog of that kind, whose answer comes back as a SpecialContent; only when that is marked made
 * is a folder created, given the settings, saved and shown. Both entry points keep the content as
 * named values in the folder's Params, where root_content_type tells the kinds apart. Some
 * follow-up windows are not opened here but requested through the main form's PopupClickTimerAct.
 */
#include "mainwindow/SpecialFolders.h"

#include "actionwindows/ParValueEdit.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/ChartDialogLaunch.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/TextFormulaEdit.h"
#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/MenuIcons.h"
#include "store/NewFolder.h"
#include "store/PictureLibraries.h"
#include "store/UserRights.h"
#include "store/WriteFailure.h"

#include <array>

namespace korva {

namespace {

constexpr int16_t recordSetParKind = 126;

// The place in specialKinds is the menu item, which is not the content type: item 1 gives
// contentChart, 4, and item 3 gives contentQuery, 2. Reordering the array changes what each menu
// item makes.
struct SpecialKind {
    int16_t contentType;
    const char* iconKey;
};
// By the menu item: HTML page, chart, calendar, query.
constexpr std::array<SpecialKind, 4> specialKinds { {
    { contentHtml, "<ico>html" },
    { contentChart, "<ico>chart" },
    { contentCalendar, "<ico>calendar" },
    { contentQuery, "<ico>query" },
} };

// What the kind's dialog gave: the new folder's name and its settings.
struct SpecialContent {
    // Stays false in a default-constructed answer, so a dialog function that returns {} says that
    // no folder is to be made.
    bool made = false;
    QString name;
    QString params;
};

// Each kind's icon that the database lacks is added: a database may hold some of them already
// (one made with a chart folder and no other).
void addDefaultIcons()
{
    for (const char* kind : { "chart", "calendar", "html", "query" }) {
        const QString key = QStringLiteral("<ico>") + QLatin1String(kind);
        if (!suIconExists(key)) // an icon not stored leaves the folder with the default one
            (void)neAddIcon(gProgram.appPath + QStringLiteral("icons/default/") + QLatin1String(kind)
                    + QStringLiteral(".png"),
                key);
    }
}

// Bounded by both the stored count and the array's size, so that a count too large cannot read
// past the end. The pointer goes into gDatabase.head itself; null means that no saved query has
// the id.
const SavedQuery* findSavedQuery(int32_t queryId)
{
    for (int16_t i = 0; i < gDatabase.head.SavedQueryCount && i < int16_t(gDatabase.head.SavedQueries.size());
         ++i)
        if (gDatabase.head.SavedQueries[size_t(i)].Id == queryId)
            return &gDatabase.head.SavedQueries[size_t(i)];
    return nullptr;
}

SpecialContent askHtml()
{
    // The editor answers its input when cancelled: an empty page makes no folder.
    const QString text = suEditTextFormula(QString(), -1, QString());
    if (text.isEmpty())
        return {};
    SpecialContent content { true, txGetText(3157, 1), {} };
    ParSet(content.params, QStringLiteral("html_text"), text);
    return content;
}

SpecialContent askQuery()
{
    // In its edit mode the editor is left by closing it; the query it closed on is the one chosen.
    const int32_t queryId = suOpenQueryEditor(0, false, QString(), -1);
    const SavedQuery* query = queryId > 0 ? findSavedQuery(queryId) : nullptr;
    if (!query)
        return {};
    SpecialContent content { true, query->Name, {} };
    ParSet(content.params, QStringLiteral("root_query"), QString::number(queryId));
    return content;
}

SpecialContent askCalendar()
{
    QString extra;
    QString previous;
    QString label = txGetText(3095, 0);
    const QString records
        = pvEditParValue(recordSetParKind, QStringLiteral("9"), extra, previous, label).trimmed();
    // The editor is started with the value 9, so getting just 9 back is treated like an empty
    // answer and no calendar is made.
    if (records.isEmpty() || records == QLatin1String("9"))
        return {};
    SpecialContent content { true, txGetText(3157, 3), {} };
    const std::pair<const char*, QString> keys[] = {
        { "xcal_timescale", QStringLiteral("60") },
        { "xcal_recs", records },
        { "xcal_defview", QStringLiteral("1") },
        { "xcal_dragmove", QStringLiteral("1") },
        { "xcal_dragresize", QStringLiteral("1") },
        { "xcal_actdouble", QStringLiteral("2") },
        { "xcal_showdates", QStringLiteral("1") },
    };
    for (const auto& [key, value] : keys)
        ParSet(content.params, QLatin1String(key), value);
    return content;
}

SpecialContent askChart()
{
    const ChartDialogAnswer answer = cdEditChart(QString());
    if (!answer.hasDataSource || answer.cancelled)
        return {};
    // The folder is named by type, language text and argument: if the text were "by", type Bar and
    // argument City would give "Bar by City".
    return { true,
        answer.chartType + QLatin1Char(' ') + txGetText(3158, 0) + QLatin1Char(' ') + answer.argument,
        answer.params };
}

SpecialContent askContent(int16_t contentType)
{
    switch (contentType) {
    case contentHtml:
        return askHtml();
    case contentQuery:
        return askQuery();
    case contentCalendar:
        return askCalendar();
    // Charts take the default branch, so a kind added to specialKinds without a case of its own
    // would open the chart dialog.
    default:
        return askChart();
    }
}

} // namespace

int32_t newSpecialFolder(int16_t item)
{
    if (item < 0 || item >= int16_t(specialKinds.size()))
        return 0;
    if (!netRequireLocal(false) || !neIsAdmin(true))
        return 0;
    // Comes after the rights checks, because it may add to the database, and before the dialog, so
    // the icons stay added even when the user then cancels.
    addDefaultIcons();
    const SpecialKind& kind = specialKinds[size_t(item)];
    const SpecialContent content = askContent(kind.contentType);
    if (!content.made)
        return 0;
    const QString iconKey = QLatin1String(kind.iconKey);
    suEnsureMenuIcon(iconKey);
    QString name = content.name;
    const int32_t id = qeNewFolder(gDatabase.curFolder.ParentId, gCurUser, 0, name, true, iconKey);
    if (id <= 0)
        return 0;
    FolderInfo folder;
    // The created folder is read back first, so that the settings are added to its stored record
    // and the save does not replace that with a blank one.
    neLoadRoot(id, folder, true);
    ParSet(folder.Params, QStringLiteral("root_content_type"), QString::number(kind.contentType));
    ParMerge(content.params, folder.Params);
    neStoredOrTold(neSaveRoot(id, folder, false));
    frSetRoot(id, 0, false);
    // A new calendar opens its properties at once, to choose its fields.
    if (kind.contentType == contentCalendar)
        if (MainForm* form = MainForm::loaded())
            form->PopupClickTimerAct = QStringLiteral("root_prop");
    return id;
}

void editFolderContent()
{
    if (qeRootAccess(gDatabase.curFolder, -1, accessFull) < accessFull)
        return;
    const int32_t contentType = ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_content_type"));
    MainForm* form = MainForm::loaded();
    switch (contentType) {
    case contentHtml: {
        const QString key = QStringLiteral("html_text");
        ParSet(gDatabase.curFolder.Params, key,
            suEditTextFormula(ParGet(gDatabase.curFolder.Params, key), -1, QString()));
        break;
    }
    case contentQuery:
        // Without a loaded main form there is nobody to take the request, and just the save and
        // redisplay below are done.
        if (form)
            form->PopupClickTimerAct = QStringLiteral("query");
        break;
    case contentCalendar:
        if (form)
            form->PopupClickTimerAct = QStringLiteral("root_propc");
        break;
    case contentChart: {
        const ChartDialogAnswer answer = cdEditChart(gDatabase.curFolder.Params);
        // The answer replaces the whole of Params, not just the chart's keys, so what the dialog
        // does not hand back is lost.
        if (!answer.cancelled)
            gDatabase.curFolder.Params = answer.params;
        break;
    }
    default:
        break;
    }
    // Stored here as well as by showing it, so that no change waits on the next save.
    neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
    frSetRoot(gDatabase.curFolder.Id, 0, false);
}

} // namespace korva
