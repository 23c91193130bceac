#include "tableview/CellActions.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/PickList.h"
#include "dialogs/RecordEditor.h"
#include "dialogs/WinWindows.h"
#include "forms/ElementControls.h"
#include "forms/ElementMenu.h"
#include "forms/ElementRules.h"
#include "forms/ImageElements.h"
#include "forms/LinkedRecordChoice.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scale.h"
#include "records/SelectFieldForm.h"
#include "report/RichTextValueEditor.h"
#include "store/ElementEvents.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/KeyNumber.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"
#include "tableview/GridSelection.h"

#include <QMenu>

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t cellActionEvent = 2; // the element event that replaces the cell's action
constexpr int32_t viewLinkEvent = 3;   // the one that replaces opening a linked record
constexpr int32_t typeToFindTitleField = -2;

// The cell the action acts on, with the element of its field.
struct ActionCell {
    QWidget* window = nullptr;
    int32_t recordId = 0;
    int16_t formIndex = -1;
    int16_t elementIndex = -1;
    const ElementDef* element = nullptr;
    int16_t controlIndex = -1;
    QString position; // where menus open: "" at the mouse, else "x y" in the window's scale
};

// Type-to-find: the next row whose key column (the form's main field, or the title) begins with
// the typed character; the search starts below the current row and wraps to the top.
void findRowByTypedCharacter(grid::Grid& grid, const FormDef& form, int32_t code)
{
    QString keyColumn;
    int best = -1;
    for (int column = 1; column <= grid.columnCount(); ++column) {
        bool isNumber = false;
        const int32_t key = grid.columnKey(column).toInt(&isNumber);
        const int place = grid.columnDisplayPosition(column);
        if (isNumber && (key == form.MainFieldId || key == typeToFindTitleField) && (best < 0 || place < best)) {
            best = place;
            keyColumn = grid.columnKey(column);
        }
    }
    if (keyColumn.isEmpty() || code <= 0 || code > 0xFFFF)
        return;
    const QChar typed{char16_t(code)};
    if (typed == u'/' || typed == u'\\')
        return;
    // The grid compares the text after "^" literally: a typed "." or "*" is no wildcard.
    const QString pattern = QStringLiteral("^") + typed;
    const int current = grid.positionOfRow(grid.currentRow());
    const int last = grid.headerRowCount() + grid.rowCount() - 1;
    const int start = current < 0 ? grid.headerRowCount() : (current >= last ? current : current + 1);
    int found = grid.findRow(keyColumn, pattern, grid::FindMode::Matches, start);
    if (found < 0)
        found = grid.findRow(keyColumn, pattern, grid::FindMode::Matches, grid.headerRowCount());
    if (found >= 0)
        grid.setCurrentRow(grid.rowAtPosition(found));
}

// Just below the current cell, in the window's own scale.
QString positionBelowCell(const grid::Grid& grid, QWidget* window)
{
    const grid::CurrentCell cell = grid.currentCell();
    QWidget* scale = window && window->isAncestorOf(&grid) ? window : grid.parentWidget();
    const QPoint origin = scale ? grid.mapTo(scale, QPoint(0, 0)) : QPoint(0, 0);
    const double x = ui::twipsFromPixels(origin.x()) + cell.left;
    const double y = ui::twipsFromPixels(origin.y()) + cell.top + cell.height;
    return QString::number(x) + u' ' + QString::number(y);
}

// A copy of the row's record for one action; it is committed when the action is done, and
// freed when the file refuses the change (the copy goes with the action).
RecordData loadActionCopy(int32_t recordId)
{
    RecordData copy;
    (void)neLoadQeRec(recordId, copy, false, false); // a record that cannot be read comes back empty and is taken as such
    return copy;
}

void runImageAction(const ActionCell& cell)
{
    RecordData copy = loadActionCopy(cell.recordId);
    if (!qeRunElementEvent(cell.window, copy, cell.element->Id, cellActionEvent, false))
        elsImageMenuAction(cell.controlIndex, cell.window, copy, cell.position);
    (void)neCommitOrDropRecord(copy, false, false); // a refusal was told to the user by the commit
}

void runButtonMenu(const ActionCell& cell)
{
    RecordData copy = loadActionCopy(cell.recordId);
    if (!qeRunElementEvent(cell.window, copy, cell.element->Id, cellActionEvent, false))
        elsShowElementMenu(cell.elementIndex, cell.window, copy, QStringLiteral("butt"), false, cell.position);
    (void)neCommitOrDropRecord(copy, false, false); // a refusal was told to the user by the commit
}

// The relation menu's choice: "add", "new", "remove", "view" (with the record to view) or ""
// when it closed without one.
struct RelationChoice {
    QString command;
    int32_t viewId = 0;
};

RelationChoice popUpRelationMenu(const ActionCell& cell, bool mayEdit, const std::vector<int32_t>& linked)
{
    RelationChoice choice;
    QMenu menu(cell.window);
    menu.setObjectName(QStringLiteral("mnuGridMMR"));
    const auto addCommand = [&](int16_t item, const QString& command) {
        QAction* action = menu.addAction(txGetText(4550, item));
        QObject::connect(action, &QAction::triggered, &menu, [&choice, command] { choice.command = command; });
        return action;
    };
    addCommand(0, QStringLiteral("add"))->setEnabled(mayEdit);
    QAction* newRecord = addCommand(1, QStringLiteral("new"));
    newRecord->setEnabled(mayEdit);
    newRecord->setVisible(ParGetNum(cell.element->Params, QStringLiteral("inputrec_blocknew")) == 0);
    addCommand(2, QStringLiteral("remove"))->setEnabled(mayEdit && !linked.empty());
    menu.addSeparator();
    QMenu* view = menu.addMenu(txGetText(4550, 3));
    view->setObjectName(QStringLiteral("mnuGridMMRView"));
    view->setEnabled(!linked.empty());
    for (const int32_t id : linked) {
        QAction* item = view->addAction(frRecordTitleById(id));
        QObject::connect(item, &QAction::triggered, &menu, [&choice, id] {
            choice.command = QStringLiteral("view");
            choice.viewId = id;
        });
    }
    winPopupAt(cell.window, &menu, cell.position);
    return choice;
}

// The linked records the user ticks, several at a time, in a check list of those they may read;
// none when the list is cancelled.
std::vector<int32_t> pickLinksToRemove(const std::vector<int32_t>& linked)
{
    PickList list(int32_t(linked.size()));
    for (const int32_t id : linked)
        if (neRecordVisible(id))
            list.add(QString::number(id), QChar(8) + QStringLiteral("0") + frRecordTitleById(id));
    const QString answer = list.pick(QString(), txGetText(4555, 0), QString());
    std::vector<int32_t> ids;
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return ids;
    for (const QString& key : answer.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (const int32_t id = suKeyNumber(key); id > 0)
            ids.push_back(id);
    return ids;
}

void removeLinks(const ActionCell& cell, RecordData& copy, const std::vector<int32_t>& linked)
{
    const std::vector<int32_t> ids = pickLinksToRemove(linked);
    if (!ids.empty() && neChangeRelLinks(false, copy, int32_t(ids.size()), ids, cell.element->Id))
        qeFieldChanged(cell.window, copy, cell.element->Id, false);
}

void runRelationMenu(const ActionCell& cell)
{
    RecordData copy = loadActionCopy(cell.recordId);
    const bool mayEdit = frCanEditElement(copy, cell.formIndex, cell.elementIndex, true);
    int32_t count = 0;
    std::vector<int32_t> ids;
    std::vector<int32_t> order;
    neGetSortedRelLinks(copy, neRelElementForm(cell.formIndex, cell.elementIndex), count, ids,
        ParGet(cell.element->Params, QStringLiteral("ts_sort")), order, neRelElementLinkId(cell.formIndex, cell.elementIndex));
    std::vector<int32_t> linked;
    for (int32_t rank = 0; rank < count && size_t(rank) < order.size(); ++rank)
        if (const int32_t at = order[size_t(rank)]; at >= 0 && size_t(at) < ids.size())
            linked.push_back(ids[size_t(at)]);
    if (!qeRunElementEvent(cell.window, copy, cell.element->Id, cellActionEvent, false)) {
        const RelationChoice choice = popUpRelationMenu(cell, mayEdit, linked);
        if (choice.command == QLatin1String("add")) {
            elsChooseLinkedRecords(cell.controlIndex, cell.window, copy, false);
        } else if (choice.command == QLatin1String("new")) {
            elsAddNewLinkedRecord(cell.controlIndex, cell.window, copy, false);
        } else if (choice.command == QLatin1String("remove")) {
            removeLinks(cell, copy, linked);
        } else if (choice.command == QLatin1String("view")
            && !qeRunElementEvent(cell.window, copy, cell.element->Id, viewLinkEvent, false)) {
            QString sizeText;
            suOpenRecordEditor(cell.window, linked, int32_t(linked.size()), choice.viewId, sizeText);
        }
    }
    (void)neCommitOrDropRecord(copy, false, false); // a refusal was told to the user by the commit
}

void runRichTextEditor(const ActionCell& cell)
{
    RecordData copy = loadActionCopy(cell.recordId);
    const QString stored = qeGetData(copy, cell.element->Id);
    QString result;
    if (!repEditRichTextValue(cell.window, stored, cell.element->Name, result) || result == stored
        || !frCanEditElement(copy, cell.formIndex, cell.elementIndex, true))
        return;
    if (!qeSetData(copy, cell.element->Id, result, false, QStringLiteral("grid")))
        return;
    qeFieldChanged(cell.window, copy, cell.element->Id, false);
    (void)neCommitOrDropRecord(copy, false, false); // a refusal was told to the user by the commit
}

} // namespace

void tsGridCellAction(QWidget* window, grid::Grid& grid, int32_t code)
{
    ActionCell cell;
    cell.window = window;
    cell.recordId = tsGetCurrentRecordId(grid);
    if (cell.recordId <= 0)
        return;
    cell.formIndex = frFormIndex(ParGetNum(grid.tag(), QStringLiteral("ts_form_id")));
    if (cell.formIndex < 0)
        return;
    const FormDef& form = formAt(cell.formIndex);
    const grid::CurrentCell current = grid.currentCell();
    if (current.readOnly) {
        findRowByTypedCharacter(grid, form, code);
        return;
    }
    bool isNumber = false;
    const int32_t fieldId = current.columnKey.toInt(&isNumber);
    if (!isNumber || fieldId <= 0)
        return;
    cell.elementIndex = frElementIndex(fieldId, form);
    if (cell.elementIndex < 0)
        return;
    cell.element = &form.Elements[size_t(cell.elementIndex)];
    cell.controlIndex = frCtlIndexOfElement(cell.formIndex, cell.element->Kind, cell.elementIndex);
    if (code != 0)
        cell.position = positionBelowCell(grid, window);
    switch (cell.element->Kind) {
    case ElImage:
        runImageAction(cell);
        break;
    case ElValueButton:
        runButtonMenu(cell);
        break;
    case ElRelationGrid:
        runRelationMenu(cell);
        break;
    case ElRichText:
        runRichTextEditor(cell);
        break;
    default:
        break;
    }
}

} // namespace korva
