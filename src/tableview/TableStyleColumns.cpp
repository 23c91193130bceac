#include "tableview/TableStyleColumns.h"

#include "common/ParamString.h"
#include "tableview/TableStyleDefaults.h"

namespace korva {

// Stand-in: a column without a width gets the column defaults.
void tsEnsureColumnDefaults(QString& style, int32_t columnId)
{
    if (ParGetNum(style, QStringLiteral("ts_col_width") + QString::number(columnId)) < 1)
        tsSetColumnDefaults(style, columnId);
}

// Stand-in: the style's own title, else the column's id.
QString tsGetColumnTitle(const QString& style, int32_t, int32_t columnId, bool useTitle)
{
    const QString title = useTitle ? ParGet(style, QStringLiteral("ts_col_title") + QString::number(columnId)).trimmed()
                                   : QString();
    return title.isEmpty() ? QString::number(columnId) : title;
}

// Stand-in: the style keeps its layout.
void tsStoreColumnLayout(const grid::Grid&, QString&) { }

} // namespace korva
