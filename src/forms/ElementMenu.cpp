/*
 * Fills, shows and carries out the one pop-up menu that value buttons, relation grids and column
 * headers share on the main window. Since the menu items outlive each call, prepareCommon first
 * sets their visibility and enabled state for the kind, and prepareRelationGrid or
 * prepareValueButton then refines them from the element's parameters, the record and the edit
 * rights. elsShowElementMenu runs these steps in that order, pops the menu up and learns the
 * choice from the menu's tag. The chosen item's number then goes to the link, menu command or
 * value button code.
 */
#include "forms/ElementMenu.h"

#include "actions/FormParts.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/SmallServices.h"
#include "dialogs/WinWindows.h"
#include "folderview/FolderViewState.h"
#include "folderview/QuickFilters.h"
#include "forms/ElementControls.h"
#include "forms/ElementMenuCommands.h"
#include "forms/ElementRules.h"
#include "forms/LinkedRecordChoice.h"
#include "forms/MainRecordShow.h"
#include "forms/ValueButtons.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "query/RuleText.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"
#include "tableview/GridSelection.h"

#include <QMenu>

#include <algorithm>

namespace korva {

namespace {

// mnuCombo's items by number.
enum ElementMenuItem : int16_t {
    // An item's number is handed unchanged to elsRunMenuCommand as the command, so the two sets of
    // numbers must agree: 2 links records there, 7 edits the filter and 11 shows the totals.
    addValueItem = 0,
    removeValueItem = 1,
    linkItem = 2,
    unlinkItem = 3,
    sortAscendingItem = 4,
    sortDescendingItem = 5,
    separatorItem = 6,
    filterItem = 7,
    clearRuleItem = 8,
    clearFilterItem = 9,
    deleteItem = 10,
    totalsItem = 11,
};

// This and the two helpers below skip a null item, so a menu number that has no item needs no test
// at the call.
void showMenuItem(ui::Menu* item, bool shown)
{
    if (item)
        item->setVisible(shown);
}

void enableMenuItem(ui::Menu* item, bool enabled)
{
    if (item)
        item->setEnabled(enabled);
}

void captionMenuItem(ui::Menu* item, const QString& caption)
{
    if (item)
        item->setCaption(caption);
}

QString filledMenuText(int16_t group, int16_t item, const QString& name)
{
    return glFillPlaceholder(txGetText(group, item), name);
}

// The number of the first rule (from 1) of the shown folder's quick filter that tests the
// field; 0 when none does or the folder has no quick filter.
int16_t columnFilterRule(const RuleSet* filter, int32_t fieldId)
{
    if (!filter)
        return 0;
    // The smaller of the two counts keeps the loop inside the vector. Slot 0 is never tested,
    // which leaves 0 free to mean that no rule was found.
    const int16_t count = std::min<int16_t>(filter->RuleCount, int16_t(filter->Rules.size()));
    for (int16_t i = 1; i < count; ++i)
        if (filter->Rules[size_t(i)].Field == fieldId)
            return i;
    return 0;
}

// Looks up the current folder's index in the query map, then takes the filter from the list; a
// negative index or one past the end means no filter. The pointer refers into the global list and
// holds only while that list is unchanged.
const RuleSet* shownFolderQuickFilter()
{
    const int32_t index = txIntMapGet(gFolderViewState.rootQueryMap, gDatabase.curFolder.Id, false);
    if (index < 0 || size_t(index) >= gFolderViewState.folderQuickFilters.size())
        return nullptr;
    return &gFolderViewState.folderQuickFilters[size_t(index)];
}

// Every item as the common preparation leaves it for the kind; the kinds refine it afterwards.
void prepareCommon(MainForm& main, int32_t argument, const QString& kind)
{
    const bool butt = kind == QLatin1String("butt");
    const bool mr = kind == QLatin1String("mr");
    const bool sort = kind == QLatin1String("sort");
    // For a sort menu the argument is a field id, and a column without a positive one gets just
    // the two sort items. Its filter stays null, which hides both clearing items as well.
    const bool fieldColumn = sort && argument > 0;
    const RuleSet* filter = fieldColumn ? shownFolderQuickFilter() : nullptr;
    for (int16_t i = main.mnuButt.LBound(); i <= main.mnuButt.UBound(); ++i)
        showMenuItem(main.mnuButt(i), butt);
    showMenuItem(main.mnuComboN(0), mr);
    for (int16_t i = main.mnuCombo.LBound(); i <= main.mnuCombo.UBound(); ++i) {
        bool shown = false;
        switch (i) {
        case linkItem:
        case unlinkItem:
        case deleteItem: shown = mr; break;
        case sortAscendingItem:
        case sortDescendingItem: shown = sort; break;
        case separatorItem:
        case filterItem:
        case totalsItem: shown = fieldColumn; break;
        case clearRuleItem: shown = columnFilterRule(filter, argument) > 0; break;
        case clearFilterItem: shown = filter != nullptr; break;
        // The remaining items stay hidden for every kind handled here, so a kind other than the
        // three tested above shows nothing and elsShowElementMenu pops up no menu.
        default: break;
        }
        showMenuItem(main.mnuCombo(i), shown);
        // Enabled again each time because an earlier call for a relation grid may have left items
        // disabled.
        enableMenuItem(main.mnuCombo(i), true);
    }
    enableMenuItem(main.mnuComboN(0), true);
    showMenuItem(main.mnuMrMove, false);
    captionMenuItem(main.mnuCombo(sortAscendingItem), txGetText(491, 0));
    captionMenuItem(main.mnuCombo(sortDescendingItem), txGetText(491, 1));
    if (!sort)
        return;
    // A rule number above 0 implies that the filter is not null, since columnFilterRule answers 0
    // for a null one. With a rule the filter item shows the rule's text, and otherwise the name of
    // the column's element.
    if (const int16_t rule = columnFilterRule(filter, argument)) {
        captionMenuItem(main.mnuCombo(filterItem), filledMenuText(4400, 1, qeRuleText(filter->FormId, filter->Rules[size_t(rule)])));
    } else if (gCurFormIndex >= 0 && gCurFormIndex < gDatabase.head.FormCount) {
        // A column without an element on the shown form keeps the caption it had.
        const FormDef& shown = formAt(gCurFormIndex);
        const int16_t element = frElementIndex(argument, shown);
        if (element >= 0 && element < formElementCount(shown))
            captionMenuItem(main.mnuCombo(filterItem), filledMenuText(4400, 0, shown.Elements[size_t(element)].Name));
    }
    captionMenuItem(main.mnuCombo(clearRuleItem), txGetText(4400, 2));
    captionMenuItem(main.mnuCombo(clearFilterItem), txGetText(4400, 3));
    captionMenuItem(main.mnuCombo(totalsItem), txGetText(6100, 0));
}

// A relation grid's items: by the element's mode, its rights and the grid's current row; the
// other grids of the form that list the same form become the move targets.
void prepareRelationGrid(MainForm& main, int16_t controlIndex, QWidget* window, const RecordData& record,
    int16_t formIndex)
{
    const FormDef& form = formAt(formIndex);
    const int16_t element = controlIndex >= 0 ? frElementIndexOfCtl(formIndex, ElRelationGrid, controlIndex) : -1;
    // prepareCommon has shown these four items for a grid and already hidden the move submenu, so
    // hiding the four leaves nothing to choose.
    if (element < 0 || element >= formElementCount(form) || form.Elements[size_t(element)].Kind != ElRelationGrid) {
        // No grid has that control index: no item to offer.
        for (ui::Menu* item : { main.mnuComboN(0), main.mnuCombo(linkItem), main.mnuCombo(unlinkItem),
                 main.mnuCombo(deleteItem) })
            showMenuItem(item, false);
        return;
    }
    const QString& params = form.Elements[size_t(element)].Params;
    const bool editable = frCanEditElement(record, formIndex, element, true);
    // The cast gives null when the control is missing or is no grid. The listed form id is then 0
    // and rowChosen is false, so unlinking, deleting and moving are disabled.
    const auto* grid = dynamic_cast<const grid::Grid*>(frGetObj(window, ElRelationGrid, controlIndex));
    const int32_t listedForm = grid ? ParGetNum(grid->tag(), QStringLiteral("ts_form_id")) : 0;
    const int16_t listedIndex = frFormIndex(listedForm);
    const QString listedName = listedIndex >= 0 ? formAt(listedIndex).Name : QString();
    const int32_t mode = ParGetNum(params, QStringLiteral("onevent_use2"));
    const bool rowChosen = grid && tsGetCurrentRecordId(*grid) > 0 && editable;

    // Mode 0 offers both pairs of items, mode 2 only link and unlink, mode 3 only new and delete,
    // and another value neither pair. The mode decides what is shown; rights and the current row
    // decide what is enabled.
    const bool offersNew = mode == 0 || mode == 3;
    const bool offersLink = mode == 0 || mode == 2;
    // A nonzero inputrec_blocknew hides the new item alone; the delete item still follows the
    // mode.
    showMenuItem(main.mnuComboN(0), offersNew && ParGetNum(params, QStringLiteral("inputrec_blocknew")) == 0);
    enableMenuItem(main.mnuComboN(0), editable);
    captionMenuItem(main.mnuComboN(0), filledMenuText(1455, 3, listedName));
    showMenuItem(main.mnuCombo(linkItem), offersLink);
    enableMenuItem(main.mnuCombo(linkItem), editable);
    captionMenuItem(main.mnuCombo(linkItem), filledMenuText(1455, 0, listedName));
    showMenuItem(main.mnuCombo(unlinkItem), offersLink);
    enableMenuItem(main.mnuCombo(unlinkItem), rowChosen);
    showMenuItem(main.mnuCombo(deleteItem), offersNew);
    enableMenuItem(main.mnuCombo(deleteItem), rowChosen);

    int16_t targets = 0;
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        const ElementDef& other = form.Elements[size_t(i)];
        if (i == element || other.Kind != ElRelationGrid
            || ParGetNum(other.Params, QStringLiteral("ts_form_id")) != listedForm)
            continue;
        // Entries made by earlier calls are reused and a new one is loaded only when the number
        // has none yet. With two other grids listing the same form, entries 0 and 1 are filled and
        // targets ends at 2.
        ui::Menu* entry = main.mnuMrMove2(targets);
        if (!entry)
            entry = main.mnuMrMove2.Load(targets);
        entry->setVisible(true);
        entry->setCaption(other.Name);
        // The tag carries the id of the target element, which elsShowElementMenu reads back when
        // this entry is chosen.
        entry->setTag(QString::number(other.Id));
        ++targets;
    }
    // Hides entries left over from a call with more targets. Entry 0 is never hidden here; without
    // targets the whole submenu is hidden instead.
    for (int16_t i = std::max<int16_t>(targets, 1); i <= main.mnuMrMove2.UBound(); ++i)
        showMenuItem(main.mnuMrMove2(i), false);
    showMenuItem(main.mnuMrMove, targets > 0);
    enableMenuItem(main.mnuMrMove, rowChosen);
}

// A value button's items by its sub-kind, its value and the rights; answers the sub-kind.
int16_t prepareValueButton(MainForm& main, int16_t element, const RecordData& record, int16_t formIndex)
{
    const ElementDef& def = formAt(formIndex).Elements[size_t(element)];
    const QString value = qeGetData(record, def.Id);
    const auto doing = int16_t(ParGetNum(def.Params, QStringLiteral("doing")));
    const bool editable = frCanEditElement(record, formIndex, element, true);
    const bool filled = !value.isEmpty();
    const auto number = int32_t(mathSafeVal(value, true));

    // These three captions are set back first, because the file case below replaces them and the
    // items are shared by all value buttons.
    captionMenuItem(main.mnuButt(1), txGetText(802, 0));
    captionMenuItem(main.mnuButt(3), txGetText(802, 1));
    captionMenuItem(main.mnuButt(4), txGetText(802, 2));
    bool useEnabled = false;
    bool lookup = false;
    bool dangling = false;
    int16_t useCaption = 0;
    switch (doing) {
    case buttonHoldsMail:
    case buttonHoldsId: useEnabled = filled; break;
    case buttonHoldsWeb:
    case buttonHoldsLink:
        useEnabled = filled;
        useCaption = 1;
        break;
    case buttonHoldsRelational:
        useEnabled = filled && number > 0 && neRecordVisible(number);
        // A value is present but leads to no visible record. For a value of 57 whose record is not
        // visible, items 0 and 1 are disabled, while item 4 stays enabled if the element can be
        // edited.
        dangling = filled && !useEnabled;
        useCaption = 2;
        break;
    // useEnabled stays false for a lookup, so the flag alone enables item 1 for a filled value;
    // items 3 and 4 are disabled.
    case buttonHoldsLookup: lookup = true; break;
    case buttonHoldsFolder:
        useEnabled = filled && neIsFolder(number);
        useCaption = 3;
        break;
    case buttonHoldsFile:
        useEnabled = filled;
        useCaption = 4;
        captionMenuItem(main.mnuButt(3), txGetText(803, filled ? 1 : 0));
        captionMenuItem(main.mnuButt(4), txGetText(803, 2));
        captionMenuItem(main.mnuButt(1), txGetText(802, 3));
        break;
    default: break;
    }
    captionMenuItem(main.mnuButt(0), txGetText(801, useCaption));
    // A button holding an id hides item 0 too, but its useEnabled still counts for items 1 and 4.
    showMenuItem(main.mnuButt(0), doing != buttonHoldsLookup && doing != buttonHoldsId);
    enableMenuItem(main.mnuButt(0), useEnabled);
    enableMenuItem(main.mnuButt(1), filled && (useEnabled || lookup));
    showMenuItem(main.mnuButt(2), editable);
    showMenuItem(main.mnuButt(3), editable);
    enableMenuItem(main.mnuButt(3), editable && !lookup);
    showMenuItem(main.mnuButt(4), editable);
    enableMenuItem(main.mnuButt(4), editable && (useEnabled || dangling));
    return doing;
}

// Whether the menu holds an item to choose; a kind without items pops nothing up.
bool anyElementMenuItemShown(MainForm& main)
{
    // These are the menu's own entries, so the move submenu counts through its parent item and not
    // through its targets.
    const QList<QAction*> actions = main.mnuElPopup->menu()->actions();
    return std::any_of(actions.begin(), actions.end(),
        [](const QAction* action) { return action->isVisible() && !action->isSeparator(); });
}

} // namespace

void elsShowElementMenu(int32_t element, QWidget* window, RecordData& record, const QString& kind, bool prepareOnly,
    const QString& position)
{
    MainForm* main = MainForm::loaded();
    const int16_t formIndex = frFormIndex(record.FormId);
    if (!main || formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return;
    // Takes the full 32-bit argument, since for a column it is a field id and need not fit the
    // 16-bit index made below.
    prepareCommon(*main, element, kind);
    // Clamped because a plain cast could wrap round to a real index: 65536 would become 0, the
    // first control. For a grid this is the control index, for a value button the element index.
    const auto index16 = int16_t(std::clamp<int32_t>(element, -1, INT16_MAX));
    int16_t doing = 0;
    if (kind == QLatin1String("mr")) {
        prepareRelationGrid(*main, index16, window, record, formIndex);
    } else if (kind == QLatin1String("butt")) {
        // An element index outside the form gives no menu.
        const FormDef& form = formAt(formIndex);
        if (element < 0 || element >= formElementCount(form))
            return;
        doing = prepareValueButton(*main, index16, record, formIndex);
    }
    if (prepareOnly || !window)
        return;

    // Emptied so that a menu closed without a choice cannot repeat the previous one; an empty tag
    // matches none of the actions below.
    main->mnuElPopup->setTag(QString());
    if (!anyElementMenuItemShown(*main))
        return;
    winPopupAt(window, main->mnuElPopup->menu(), position);
    // Read only after the pop-up call has returned. The first four letters name the group of items
    // and the number in the tag says which item of the group was chosen.
    const QString tag = main->mnuElPopup->Tag();
    const QString action = tag.left(4);
    const auto item = int16_t(std::clamp<int32_t>(suKeyNumber(tag), INT16_MIN, INT16_MAX));
    if (action == QLatin1String("move")) {
        const ui::Menu* entry = main->mnuMrMove2(item);
        if (entry)
            elsMoveSelectedLinks(index16, window, record, int32_t(mathSafeVal(entry->Tag(), true)));
    } else if (action == QLatin1String("comb")) {
        // The element goes on as text in its full width, because for a column header it is a field
        // id that the clamped index could distort.
        elsRunMenuCommand(QString::number(element), window, record, item);
    } else if (action == QLatin1String("butt")) {
        // Uses the sub-kind that prepareValueButton answered, so the action follows the same
        // sub-kind by which the items were offered.
        elsValueButtAction(window, record, item, doing, formIndex, index16);
    }
}

} // namespace korva
