// Stand-in: a style gives the grid its columns (caption, width, alignment), its header row and
// its row height; the cells show each field's display text, the form-icon column its icon. Fonts, colours, backgrounds, colour
// rules, grouping and editing come with the table view.
#include "tableview/TableStyleApply.h"

#include "common/IntMap.h"
#include "common/ParamString.h"
#include "platform/grid/Grid.h"
#include "shell/FormFieldLists.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/GridRows.h"
#include "tableview/IconList.h"
#include "tableview/RuleColors.h"

#include <QObject>

namespace korva {

namespace {

const QString recordIdKey = QStringLiteral("-1");
constexpr int32_t formIconField = -3; // its text is the index of a menu image

QString styleColumnTitle(const QString& style, int32_t formId, int32_t fieldId)
{
    const QString own = ParGet(style, QStringLiteral("ts_col_title") + QString::number(fieldId)).trimmed();
    if (!own.isEmpty())
        return own;
    if (fieldId < 0)
        return glSpecialElName(fieldId);
    const int16_t formIndex = frFormIndex(formId);
    if (formIndex < 0)
        return {};
    const FormDef& form = formAt(formIndex);
    const int16_t element = frElementIndex(fieldId, form);
    return element >= 0 ? form.Elements[size_t(element)].Name : QString();
}

// Stand-in: the three hidden first columns of a record row: the record id, the loaded flag and
// the dependency text.
void ensureRecordIdColumn(grid::Grid& grid)
{
    if (grid.columnNumber(recordIdKey) != 0)
        return;
    const std::pair<const char*, grid::DataType> hidden[] = {
        {"-1", grid::DataType::Long}, {"-100", grid::DataType::Integer}, {"-200", grid::DataType::Text}};
    for (const auto& [key, type] : hidden) {
        const int column = grid.addColumn(QString::fromLatin1(key), QStringLiteral("ID"));
        grid.setColumnDataType(column, type);
        grid.setColumnHidden(column, true);
    }
}

// Stand-in: the form id of the style and whether any of its columns has colour rules.
void noteGridStyle(const grid::Grid& grid, const QString& style)
{
    const auto handle = int32_t(grid.handle());
    txIntMapSet(gGridFormIds, handle, ParGetNum(style, QStringLiteral("ts_form_id")));
    bool rules = false;
    for (int column = 1; column <= grid.columnCount() && !rules; ++column)
        rules = ParGetNum(style, QStringLiteral("cr_") + grid.columnKey(column) + QStringLiteral("_n")) > 0;
    txIntMapSet(gGridNoColorRules, handle, rules ? 0 : 1);
}

} // namespace

IntMap gGridFormIds;
IntMap gGridNoColorRules;

void tsSet(QWidget*, grid::Grid& grid, const QString& style)
{
    tsFillRowsAsShown(grid);
    if (style.isEmpty()) {
        ensureRecordIdColumn(grid);
        grid.setHeaderRowCount(1);
        return;
    }
    grid.removeAllColumns();
    ensureRecordIdColumn(grid);
    grid.setTag(style);
    resetRuleColorCache();
    const int32_t formId = ParGetNum(style, QStringLiteral("ts_form_id"));
    const int32_t count = ParGetNum(style, QStringLiteral("ts_col_n"));
    for (int32_t position = 0; position < count; ++position) {
        const int32_t fieldId = ParGetNum(style, QStringLiteral("ts_col_id") + QString::number(position));
        const QString key = QString::number(fieldId);
        if (grid.columnNumber(key) != 0)
            continue; // a field shown twice keeps its first column
        const int column = grid.addColumn(key, styleColumnTitle(style, formId, fieldId));
        const int32_t width = ParGetNum(style, QStringLiteral("ts_col_width") + key);
        grid.setColumnWidth(column, width > 0 ? width : 1500);
        if (fieldId == formIconField) {
            grid.setColumnCellKind(column, grid::CellKind::ImageIndex);
            grid.setColumnDataType(column, grid::DataType::Long);
        }
        const int32_t align = ParGetNum(style, QStringLiteral("ts_col_align") + key);
        grid.setColumnStyle(column, grid::CellStyle{.alignment = align == 1 ? Qt::AlignRight
                                                         : align == 2                    ? Qt::AlignHCenter
                                                                                         : Qt::AlignLeft});
    }
    grid.setHeaderRowCount(ParGetNum(style, QStringLiteral("ts_header")) == 1 ? 1 : 0);
    grid.setLastColumnStretched(ParGetNum(style, QStringLiteral("ts_nofitlastcol")) != 1);
    const int32_t level = ParGetNum(style, QStringLiteral("ts_row_height"));
    grid.setDefaultRowHeight((level / 2 + 1) * 20 * 15);
    noteGridStyle(grid, style);
    grid.removeAllRows();
}

} // namespace korva
