#include "forms/ElementMenuCommands.h"

#include "actions/FormParts.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "forms/ColumnTotals.h"
#include "forms/ComboElements.h"
#include "forms/ElementControls.h"
#include "forms/LinkedRecordChoice.h"
#include "forms/MainRecordShow.h"
#include "forms/QuickFilterCommands.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ComboBox.h"
#include "store/CurrentFolderSort.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/ValueType.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

enum ElementMenuCommand : int16_t {
    addListItemCommand = 0,
    linkRecordsCommand = 2,
    unlinkRecordsCommand = 3,
    sortAscendingCommand = 4,
    sortDescendingCommand = 5,
    editFilterCommand = 7,
    removeRuleCommand = 8,
    removeFilterCommand = 9,
    deleteRecordsCommand = 10,
    totalsCommand = 11,
    newLinkedRecordCommand = 100,
};

// The argument read as a whole number; 0 when it is no number or out of range.
int32_t menuArgumentNumber(const QString& argument)
{
    const double value = std::round(mathSafeVal(argument, true));
    return value >= INT32_MIN && value <= INT32_MAX ? int32_t(value) : 0;
}

int16_t menuArgumentControl(const QString& argument)
{
    return int16_t(std::clamp<int32_t>(menuArgumentNumber(argument), -1, INT16_MAX));
}

// Sorts the shown folder by the column: the main grid's form, then the field, "z" for Z to A.
void sortFolderByColumn(int32_t fieldId, bool descending)
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    // -1 stands for the form shown; so does a style naming no form of the database.
    int32_t formId = ParGetNum(main->MainGrid->tag(), QStringLiteral("ts_form_id"));
    if (formId == -1 || frFormIndex(formId) < 0)
        formId
            = gCurFormIndex >= 0 && gCurFormIndex < gDatabase.head.FormCount ? formAt(gCurFormIndex).Id : -1;
    qeSortCurrentFolder(QString::number(formId) + QLatin1Char(';') + QString::number(fieldId)
            + (descending ? QStringLiteral("z") : QString()),
        true);
}

// A column's command; a column without a field (an argument that is no field id) has none but
// its sort, and that only for a system column.
void runColumnCommand(int32_t fieldId, int16_t command)
{
    if (fieldId == 0)
        return;
    if (command == sortAscendingCommand || command == sortDescendingCommand) {
        sortFolderByColumn(fieldId, command == sortDescendingCommand);
        return;
    }
    if (fieldId < 0)
        return;
    if (command == editFilterCommand)
        editColumnFilterRule(fieldId);
    else if (command == removeRuleCommand)
        removeColumnFilterRule(fieldId);
    else
        showColumnTotals(fieldId);
}

} // namespace

void elsRunMenuCommand(const QString& argument, QWidget* window, RecordData& record, int16_t command)
{
    switch (command) {
    case addListItemCommand:
        addComboItem(window, record, menuArgumentControl(argument));
        break;
    case linkRecordsCommand:
    case unlinkRecordsCommand:
    case deleteRecordsCommand:
    case newLinkedRecordCommand: {
        if (!qeCanEditRecord(record, false))
            return;
        const int16_t grid = menuArgumentControl(argument);
        if (command == linkRecordsCommand)
            elsChooseLinkedRecords(grid, window, record, false);
        else if (command == unlinkRecordsCommand)
            elsUnlinkSelectedRecords(grid, window, record, false);
        else if (command == deleteRecordsCommand)
            elsDeleteSelectedRecords(grid, window, record, false);
        else
            elsAddNewLinkedRecord(grid, window, record, false);
        break;
    }
    case sortAscendingCommand:
    case sortDescendingCommand:
    case editFilterCommand:
    case removeRuleCommand:
    case totalsCommand:
        runColumnCommand(menuArgumentNumber(argument), command);
        break;
    case removeFilterCommand:
        removeFolderQuickFilter();
        break;
    default:
        break;
    }
}

} // namespace korva
