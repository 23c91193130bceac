#include "mainwindow/DatabaseMenus.h"

#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "store/UserLookup.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"

#include <QPointer>

namespace korva {

namespace {

constexpr int16_t fullRightsLevel = 3;

// While the database is shared, the administrator's first database item changes the password:
// the database's properties stay in the menu beside it, greyed, their reason on the status bar.
ui::Menu& sharedPropertiesItem(MainForm& form)
{
    static QPointer<ui::Menu> item;
    if (!item) {
        item = form.mnuDBOpt(0)->createAfter();
        item->setObjectName(QStringLiteral("mnuDBOptShared"));
        item->setEnabled(false);
    }
    return *item;
}

} // namespace

void suEnableDatabaseMenus(bool enabled)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    ui::Menu* options = form->mnuDBOpt(0);
    options->setCaption(txGetText(2561, 0));
    const GroupDef* group = loggedInGroup();
    const bool fullRights = group && group->Level == fullRightsLevel;
    ui::Menu& shared = sharedPropertiesItem(*form);
    shared.setCaption(txGetText(2560, 0));
    shared.setStatusTip(txGetText(1850, 2));
    shared.setVisible(fullRights && gNetMode != 0 && suHasRight(41));
    if (enabled) {
        options->setEnabled(true);
        if (fullRights) {
            if (gNetMode == 0)
                options->setCaption(txGetText(2560, 0));
        } else if (ParGetNum(gDbHead.Params, QStringLiteral("login_allow_change_password")) != 1) {
            options->setEnabled(false);
        }
    } else {
        options->setEnabled(false);
    }
    const bool alone = enabled && gNetMode == 0;
    // What sharing keeps greyed says so while the pointer rests on it.
    const QString whyGreyed = enabled && gNetMode != 0 ? txGetText(1850, 2) : QString();
    for (ui::Menu* item : {form->mnuQuit(0), form->mnuImEx(0), form->mnuImEx(1), form->mnuFile2(6)}) {
        item->setEnabled(alone);
        item->setStatusTip(whyGreyed);
    }
    // The security and backup settings are an administrator's only.
    form->mnuDBOpt(1)->setEnabled(alone && neIsAdmin(false));
    form->mnuDBOpt(1)->setStatusTip(neIsAdmin(false) ? whyGreyed : QString());
    form->mnuFile2(4)->setEnabled(enabled && gNetMode != 2);
    for (ui::Menu* item : {form->mnuPrint, form->mnuUpdate, form->mnuFile2(3), form->mnuQuit(1)})
        item->setEnabled(enabled);
    form->mnuDBOpt(0)->setVisible(suHasRight(41));
    form->mnuDBOpt(1)->setVisible(suHasRight(17));
    form->mnuQuit(0)->setVisible(suHasRight(38));
}

} // namespace korva
