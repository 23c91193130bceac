/*
 * Brings the main window's menus in line with the database's forms and table styles. The styles
 * are prepared first, even without a main window, because the style items carry the style texts as
 * tags. Menu items already loaded are reused, and the number of visible add-record items finally
 * decides whether the Add menu is shown.
 */
#include "folderview/FormMenus.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/ValueType.h"
#include "tableview/TableStyleForms.h"

#include <algorithm>

namespace korva {

namespace {

int32_t styleCount()
{
    // Keeps indexes inside the list whatever the stored count says: a count of 12 over 10 entries
    // gives 10.
    return std::clamp(int32_t(gDbHead.TableStyleCount), 0, int32_t(gDbHead.TableStyles.size()));
}

// Every form gets a style of its own; every style loses the columns of deleted fields.
void prepareStyles()
{
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
        if (tsFindStyleByForm(gDbHead.TableStyles.data(), styleCount(), formAt(i).Id) == 0)
            tsMakeFormStyle(i, -1);
    for (int32_t i = 0; i < styleCount(); ++i)
        tsDropMissingColumns(gDbHead.TableStyles[size_t(i)]);
}

void tableStyleItems(MainForm& f)
{
    const int32_t count = styleCount();
    // With items 0 to 3 loaded, six styles load 4 and 5, while two styles unload 3 and then 2 in
    // the loop below.
    for (int32_t i = f.mnuLV_TS.UBound() + 1; i < count; ++i)
        f.mnuLV_TS.Load(int16_t(i));
    // The designed item stays; with no style at all it is hidden.
    for (int32_t i = f.mnuLV_TS.UBound(); i >= std::max(count, 1); --i)
        f.mnuLV_TS.Unload(int16_t(i));
    f.mnuLV_TS(0)->setVisible(count > 0);
    for (int32_t i = 0; i < count; ++i) {
        const QString& style = gDbHead.TableStyles[size_t(i)];
        const QString name = ParGet(style, QStringLiteral("ts_name"));
        const int16_t formIndex = frFormIndex(ParGetNum(style, QStringLiteral("ts_form_id")));
        ui::Menu* item = f.mnuLV_TS(int16_t(i));
        item->setCaption(formIndex >= 0 ? formAt(formIndex).Name + QStringLiteral(": ") + name : name);
        item->setTag(style);
        item->setVisible(true);
    }
}

// Answers how many Add-record items are visible.
int32_t addRecordItems(MainForm& f)
{
    // Numbers the menu items, not the forms: a Hidden form takes no item, but one with
    // hide_add_menu takes an item that stays invisible. One plain form, one Hidden and one with
    // hide_add_menu give n = 2 and visible = 1.
    int16_t n = 0;
    int32_t visible = 0;
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i) {
        const FormDef& form = formAt(i);
        if (form.Hidden != 0)
            continue;
        ui::Menu* item = f.mnuAddRec2(n);
        if (!item)
            item = f.mnuAddRec2.Load(n);
        item->setCaption(ui::menuLiteral(form.Name));
        item->setTag(QString::number(form.Id));
        const bool shown = ParGetNum(form.Params, QStringLiteral("hide_add_menu")) == 0;
        item->setVisible(shown);
        visible += shown ? 1 : 0;
        ++n;
    }
    // Items left from a call with more forms are only hidden, so a later call finds them loaded
    // and reuses them.
    for (int16_t i = n; i <= f.mnuAddRec2.UBound(); ++i)
        f.mnuAddRec2(i)->setVisible(false);
    return visible;
}

} // namespace

void frBuildFormMenus()
{
    prepareStyles();
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    tableStyleItems(*form);
    const int32_t visible = addRecordItems(*form);
    form->mnuAddFolder(0)->setVisible(gProgram.mayEditFolders);
    form->mnuAddFolder(1)->setVisible(gProgram.mayEditFolders);
    form->mnuAdd->setVisible(suHasRight(8) && (visible > 0 || gProgram.mayEditFolders));
    // Hidden just when the folder items stand without any visible record item; with neither kind,
    // mnuAdd itself is already hidden.
    form->mnuLine4273->setVisible(!(visible == 0 && gProgram.mayEditFolders));
}

} // namespace korva
