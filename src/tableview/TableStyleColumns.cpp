/*
 * Completes a column's keys, finds its header text and writes a grid's layout into the style. A
 * key ts_col_id with a position names the column shown there, and that column's other keys end in
 * its id.
 */
#include "tableview/TableStyleColumns.h"

#include "common/ParamString.h"
#include "dialogs/FormFieldLists.h"
#include "platform/grid/Grid.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/TableStyleDefaults.h"
#include "store/ValueType.h"

#include <algorithm>

namespace korva {

namespace {
// The grid's first columns hold the record id, the loaded flag and the dependency text.
constexpr int hiddenColumns = 3;
constexpr int32_t narrowestStoredWidth = 120; // twips
} // namespace

void tsEnsureColumnDefaults(QString& style, int32_t columnId)
{
    if (ParGetNum(style, QStringLiteral("ts_col_width") + QString::number(columnId)) < 1)
        tsSetColumnDefaults(style, columnId);
}

QString tsGetColumnTitle(const QString& style, int32_t formId, int32_t columnId, bool useTitle)
{
    if (useTitle) {
        const QString own
            = ParGet(style, QStringLiteral("ts_col_title") + QString::number(columnId)).trimmed();
        // A title of blanks is empty once trimmed and falls through to the field's name.
        if (!own.isEmpty())
            return own;
    }
    if (columnId < 0)
        return glSpecialElName(columnId);
    const int16_t formIndex = frFormIndex(formId);
    if (formIndex < 0)
        return {};
    const FormDef& form = formAt(formIndex);
    const int16_t element = frElementIndex(columnId, form);
    return element >= 0 ? form.Elements[size_t(element)].Name : QString();
}

void tsStoreColumnLayout(const grid::Grid& grid, QString& style)
{
    int32_t count = 0;
    for (int column = hiddenColumns + 1; column <= grid.columnCount(); ++column) {
        const QString id = QString::number(grid.columnKey(column).toInt());
        // A column dragged to width 0 is stored as 120. A stored width below 1 would make
        // tsEnsureColumnDefaults write the defaults.
        const int32_t width = std::max(narrowestStoredWidth, int32_t(grid.columnWidth(column)));
        // The order follows the display, not the column number: display position 5 becomes
        // ts_col_id2.
        const int position = grid.columnDisplayPosition(column) - hiddenColumns;
        ParSet(style, QStringLiteral("ts_col_id") + QString::number(position), id);
        ParSet(style, QStringLiteral("ts_col_width") + id, QString::number(width));
        ++count;
    }
    // Position keys of a longer earlier layout remain; this count tells where the list now ends.
    ParSet(style, QStringLiteral("ts_col_n"), QString::number(count));
}

} // namespace korva
