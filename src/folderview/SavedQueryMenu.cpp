/*
 * Turns the database's saved queries into menu items, reusing items already loaded and hiding the
 * surplus. The result of the fill decides whether the separator shows.
 */
#include "folderview/SavedQueryMenu.h"

#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Menu.h"
#include "store/Database.h"
#include "store/DbHead.h"

namespace korva {

bool fillSavedQueryItems(ui::ControlArray<ui::Menu>& items, const SavedQuery* queries, int16_t count)
{
    bool anyShown = false;
    for (int16_t i = 0; i < count; ++i) {
        ui::Menu* item = items(i) ? items(i) : items.Load(i);
        if (!item)
            continue;
        const SavedQuery& query = queries[i];
        item->setCaption(ui::menuLiteral(query.Name));
        item->setTag(QString::number(query.Id));
        // A query kept out of the menu still takes its item, so item index and query index stay
        // equal.
        const bool shown = ParGetNum(query.Params, QStringLiteral("nomenu")) == 0;
        item->setVisible(shown);
        anyShown = anyShown || shown;
    }
    // Going from five queries to three leaves items 3 and 4 loaded but hidden.
    for (int32_t i = count; i <= items.UBound(); ++i)
        if (ui::Menu* item = items(int16_t(i)))
            item->setVisible(false);
    return anyShown;
}

void frFillSavedQueryMenu()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    // The stored count is held to the queries really there: a count of 5 with 3 in the list gives
    // 3, a negative one gives 0.
    const int16_t count
        = std::clamp<int16_t>(gDatabase.head.SavedQueryCount, 0, int16_t(gDatabase.head.SavedQueries.size()));
    const bool anyShown = fillSavedQueryItems(form->mnuRep2, gDatabase.head.SavedQueries.data(), count);
    form->mnuRepM(0)->setVisible(anyShown);
}

} // namespace korva
