/*
 * Builds table styles as texts of "ts_" keys and enters them in the database head's list. Both the
 * two built-in styles and a style added for a form go through tsSetDefaults, which calls
 * tsSetColumnDefaults for the columns it lists. The list functions keep the slots, the count and
 * the last id given out in step.
 */
#include "store/TableStyleDefaults.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "store/DbHead.h"

namespace korva {

namespace {
void setNum(QString& style, const QString& key, int64_t value) { ParSet(style, key, QString::number(value)); }
} // namespace

void tsSetColumnDefaults(QString& style, int32_t fieldId)
{
    const QString id = QString::number(fieldId);
    setNum(style, QStringLiteral("ts_col_width") + id, fieldId == -3 ? 500 : 1500);
    ParSet(style, QStringLiteral("ts_col_font") + id, suFontToText(suTextToFont(gProgram.defaultFont)));
    setNum(style, QStringLiteral("ts_col_colb") + id, 16777215);
    setNum(style, QStringLiteral("ts_col_colf") + id, 0);
    setNum(style, QStringLiteral("ts_col_editable") + id, 0);
}

void tsSetDefaults(QString& style, int32_t formId, int32_t styleId, int32_t type, const QString& name)
{
    setNum(style, QStringLiteral("ts_id"), styleId);
    setNum(style, QStringLiteral("ts_form_id"), formId);
    setNum(style, QStringLiteral("ts_type"), type);
    // Only an exact "N-N-M" is exchanged for the language's text; another name, even an empty one,
    // is written as given.
    ParSet(style, QStringLiteral("ts_name"), name == QStringLiteral("N-N-M") ? txGetText(12, 2) : name);
    // Type 3 starts with four columns, the other types with the first two of them.
    const QList<int32_t> columns = type == 3 ? QList<int32_t>{-3, -2, -5, -6} : QList<int32_t>{-3, -2};
    setNum(style, QStringLiteral("ts_col_n"), columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Columns are listed by position, but their look is keyed by field id: the second one
        // writes ts_col_id1 as -2 and its width under ts_col_width-2.
        setNum(style, QStringLiteral("ts_col_id") + QString::number(i), columns[i]);
        tsSetColumnDefaults(style, columns[i]);
    }
    setNum(style, QStringLiteral("ts_row_height"), 0);
    setNum(style, QStringLiteral("ts_sel_colf"), 65535);
    setNum(style, QStringLiteral("ts_sel_colb"), 6553600);
    setNum(style, QStringLiteral("ts_sel_colb2"), 13107200);
    setNum(style, QStringLiteral("ts_sel_gradient"), 0);
    setNum(style, QStringLiteral("ts_nofitlastcol"), 0);
    setNum(style, QStringLiteral("ts_header"), 1);
    setNum(style, QStringLiteral("ts_header_colb"), 15132390);
    setNum(style, QStringLiteral("ts_header_colf"), 16711680);
    ParSet(style, QStringLiteral("ts_header_font"), suFontToText(suTextToFont(gProgram.defaultFont)));
    setNum(style, QStringLiteral("ts_grid"), 1);
    setNum(style, QStringLiteral("ts_grid3d"), 0);
    setNum(style, QStringLiteral("ts_grid_col"), 14474460);
    ParSet(style, QStringLiteral("ts_sort"), QString());
}

void tsSetBuiltInStyles(DbHead& head)
{
    // tsSetDefaults sets its own keys and clears nothing, so the slots are emptied first.
    head.TableStyles[0].clear();
    head.TableStyles[1].clear();
    tsSetDefaults(head.TableStyles[0], -1, 1001, 2, QStringLiteral("Simple List"));
    tsSetDefaults(head.TableStyles[1], -1, 1002, 3, QStringLiteral("Search Results"));
    head.TableStyleCount = 2;
    // tsAddStyle raises this before use, so the first added style gets 2001.
    head.TableStyleLastId = 2000;
}

bool tsAddStyle(int32_t formId, QString& name)
{
    if (name == QStringLiteral("N-N-M"))
        name = txGetText(12, 2);
    DbHead& head = gDbHead;
    // A negative count would turn into a huge slot index in the cast to size_t below.
    if (head.TableStyleCount < 0)
        head.TableStyleCount = 0;
    // The stored list needs its empty entry after the last style.
    if (head.TableStyleCount >= headListSlots - 1) {
        // Refused before the slot, the count or the last id is touched, so the list stays as it
        // was.
        suMsgBox(txGetText(850, 3), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    QString& style = head.TableStyles[size_t(head.TableStyleCount)];
    style.clear();
    ++head.TableStyleLastId;
    tsSetDefaults(style, formId, head.TableStyleLastId, 1, name);
    ++head.TableStyleCount;
    return true;
}

} // namespace korva
