/*
 * Collects what the find window needs from the open database and hands it to a replaceable
 * function, and opens the timer editor. The set-up is built anew at each opening; only the
 * installed function lasts between calls.
 */
#include "dialogs/DialogLaunchers.h"

#include "actionwindows/TimerForm.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "dialogs/SmallServices.h"
#include "mainwindow/MainForm.h"
#include "records/FindForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int replaceRight = 47;

struct LauncherWindows {
    std::function<void(const FindWindowSetup&)> find = showFindForm;
};

LauncherWindows& launcherWindows()
{
    static LauncherWindows windows;
    return windows;
}

} // namespace

FindWindowSetup findWindowSetup(int32_t folderId, const QString& text)
{
    FindWindowSetup setup;
    setup.replaceAllowed = suHasRight(replaceRight);
    setup.folderId = neIsFolder(folderId) ? folderId : mainFolderId;
    // Uses the corrected id, so the caption matches the folder really searched.
    setup.folderPath = findFolderCaption(setup.folderId);
    if (text != QLatin1String("[skip]"))
        setup.searchText = text;
    setup.formNames << txGetText(460, 0);
    setup.formIds << 0;
    // The smaller bound keeps the loop inside the list: a count of 5 with 3 forms loaded ends at
    // index 2. Index 0 is left out.
    const int32_t last = std::min<int32_t>(gDatabase.head.FormCount, int32_t(gDatabase.forms.size()) - 1);
    for (int32_t i = 1; i <= last; ++i) {
        const FormDef& form = gDatabase.forms[size_t(i)];
        if (form.Hidden != 0)
            continue;
        setup.formNames << form.Name;
        setup.formIds << form.Id;
    }
    // formNames also holds the entry for all types, so fewer than 2 names means that entry 1 does
    // not exist.
    setup.selectedForm = suCountShownForms() > 1 || setup.formNames.size() < 2 ? 0 : 1;
    return setup;
}

QString findFolderCaption(int32_t folderId)
{
    return folderId == mainFolderId ? txGetText(456, 0) : qeFolderPath(folderId, false);
}

void setFindWindow(std::function<void(const FindWindowSetup& setup)> show)
{
    launcherWindows().find = show ? std::move(show) : showFindForm;
}

void suShowFindDialog(int32_t folderId, const QString& text) { launcherWindows().find(findWindowSetup(folderId, text)); }

void suShowTimersDialog()
{
    showTimerForm();
    if (MainForm* main = MainForm::loaded())
        main->UpdateStatusLabs();
}

} // namespace korva
