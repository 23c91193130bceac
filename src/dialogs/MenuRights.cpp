/*
 * Sets the visibility of the main window's menus from numbered rights, in two passes that do
 * nothing while no main form is loaded. The work mode pass ends with the Reports menu rule, which
 * leaves its verdict in that menu's tag. The rights pass reads the tag, so a Reports menu found
 * empty stays hidden even where right 11 would show it.
 */
#include "dialogs/MenuRights.h"

#include "base/ProgramGlobals.h"
#include "mainwindow/MainForm.h"
#include "store/UserRights.h"

namespace korva {

namespace {

const QString noItemsTag = QStringLiteral("no_items");

void applyReportsMenuRule(MainForm& form)
{
    // Item 3 depends on items 1 and 2 alone, so it has no say in whether the menu counts as empty.
    const bool resultItems = form.mnuRepM(1)->Visible() || form.mnuRepM(2)->Visible();
    if (!resultItems && !form.mnuRepM(4)->Visible() && !form.mnuRepM(0)->Visible()) {
        form.mnuREp->setVisible(false);
        form.mnuREp->setTag(noItemsTag);
        return;
    }
    // Clearing the tag does not show the menu; it lets the next suApplyMenuRights do so.
    form.mnuREp->setTag(QString());
    form.mnuRepM(3)->setVisible(resultItems);
}

} // namespace

bool suRecordMenuHidden() { return false; }

void suApplyMenuRights()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    const bool full = neIsAdmin(false);
    form->mnuFile->setVisible(suHasRight(52));
    form->mnuRecord->setVisible(suHasRight(9) && !suRecordMenuHidden());
    form->mnuFolder->setVisible(suHasRight(10));
    form->mnuMod->setVisible(suHasRight(34) && full);
    form->mnuREp->setVisible(suHasRight(11) && form->mnuREp->Tag() != noItemsTag);
    form->mnuView->setVisible(suHasRight(13));
    form->mnuTS_Conf(1)->setVisible(full);
    form->mnuTS_Conf(4)->setVisible(full);
    form->mnuTS_Conf(3)->setVisible(suHasRight(24));
    // Reads back items 3 and 4, so it must come after both are set; item 0 follows item 1 in the
    // same way.
    form->mnuTS_Conf(2)->setVisible(form->mnuTS_Conf(3)->Visible() || form->mnuTS_Conf(4)->Visible());
    form->mnuTS_Conf(0)->setVisible(form->mnuTS_Conf(1)->Visible());
    form->mnuRepM(4)->setVisible(suHasRight(0) && full);
}

void applyWorkModeMenuRights()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    form->mnuAdd->setVisible(suHasRight(8));
    form->mnuHelp2(4)->setVisible(suHasRight(44));
    form->mnuHelp->setVisible(suHasRight(43));
    form->mnuFile->setVisible(suHasRight(52));
    form->mnuPrint->setVisible(suHasRight(16));
    form->mnuUpdate->setVisible(suHasRight(39));
    form->mnuImEx(0)->setVisible(suHasRight(1));
    form->mnuImEx(1)->setVisible(suHasRight(1));
    form->mnuHelp2(0)->setVisible(suHasRight(5));
    form->mnuLine3->setVisible(suHasRight(12) || form->mnuPrint->Visible());
    form->mnuRepM(1)->setVisible(suHasRight(45));
    form->mnuRepM(2)->setVisible(suHasRight(46));
    form->mnuSort->setVisible(suHasRight(22));
    form->mnuFind->setVisible(suHasRight(23));
    form->mnuDesigner(1)->setVisible(suHasRight(30));
    form->mnuDesigner(7)->setVisible(suHasRight(32));
    form->mnuDesigner(2)->setVisible(suHasRight(31));
    form->mnuDesigner(3)->setVisible(true);
    // Comes last because the rule looks at report items 1 and 2 as just set above.
    applyReportsMenuRule(*form);
}

} // namespace korva
