/*
 * Words the record menu items from the active grid's selection count and the current record's
 * title. It reads the count from gActiveGridFacts, not from the grid, so that snapshot must be up
 * to date before the call.
 */
#include "mainwindow/RecordOpMenus.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/MenuRights.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordGrids.h"
#include "store/Database.h"
#include "store/RecordData.h"

namespace korva {

namespace {

void captionItem(MainForm& form, int16_t index, const QString& caption)
{
    if (ui::Menu* item = form.mnuRecOp(index))
        item->setCaption(caption);
}

} // namespace

bool pvSetRecordOpMenuCaptions(bool onlyOneSelected)
{
    const bool fewerThanTwo = gActiveGridFacts.SelectedRows < 2;
    MainForm* form = MainForm::loaded();
    if (!form)
        return fewerThanTwo;
    const bool several = !fewerThanTwo && !onlyOneSelected;
    const QString title = ui::menuLiteral(frRecordTitle(gDatabase.curRecord)) + QLatin1Char(' ');
    // Items 0 to 2 begin with the general text for a selection, or with the record's title; item 4
    // names the current record in both cases.
    const QString prefix = several ? txGetText(65, 0) + QLatin1Char(' ') : title;
    captionItem(*form, 0, prefix + txGetText(62, 0));
    captionItem(*form, 1, prefix + txGetText(63, 0));
    captionItem(*form, 2, prefix + txGetText(63, 3));
    captionItem(*form, 4, glFillPlaceholder(txGetText(63, 2), title));
    captionItem(*form, 7, txGetText(63, 6));
    // While the record menu is hidden, item 5 is left untouched so that it does not reappear.
    if (!suRecordMenuHidden())
        form->mnuRecOp(5)->setVisible(several);
    return fewerThanTwo;
}

} // namespace korva
