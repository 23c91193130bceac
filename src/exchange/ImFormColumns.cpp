// The exchange window's column pairing: which field of the record type each outside column
// feeds (import) or is fed from (export), at most one column a field.
#include "exchange/ImForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dialogs/FieldPicker.h"
#include "platform/ui/TreeView.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ValueType.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>

namespace korva {

// Keeps ColumnMap in step with the record type and the rows of ImList, where row p stands for
// entry p. A new record type or a double-click on a row changes the map, and DrawColumnMap then
// drops pairings the type does not have and rewrites the rows. CheckColumnMap looks for a pairing
// that is left.
void ImForm::FormsCombo_Click()
{
    if (!m_filling)
        changeRecordType();
}

void ImForm::changeRecordType()
{
    const int index = FormsCombo->ListIndex();
    const int16_t formIndex = index >= 0 ? frFormIndex(FormsCombo->ItemData(index)) : int16_t(-1);
    // Choosing the same type again keeps the pairings; with nothing selected the index is -1.
    if (formIndex != MapFormIndex) {
        std::fill(ColumnMap.begin(), ColumnMap.end(), 0);
        MapFormIndex = formIndex;
    }
    DrawColumnMap();
}

void ImForm::DrawColumnMap()
{
    const int32_t formId = formIdAt(MapFormIndex);
    const int count = std::min(ImList->topLevelItemCount(), columnMapSize);
    for (int p = 0; p < count; ++p) {
        QTreeWidgetItem* row = ImList->topLevelItem(p);
        // A reference, so that dropping a field the record type lacks clears the map itself and
        // not just the row's text.
        int32_t& fieldId = ColumnMap[size_t(p)];
        QString text = ui::TreeView::NodeTag(row) + QStringLiteral("  <->  ");
        if (fieldId != 0 && (formId < 0 || !neFormHasElement(formId, fieldId)))
            fieldId = 0;
        if (fieldId != 0) {
            text += frGetElement(fieldId, formAt(MapFormIndex)).Name;
            ImList->setNodeImage(row, QStringLiteral("dbnext"));
        } else {
            text += QStringLiteral("none");
            // An empty picture of the same size keeps the names of all rows in line.
            QPixmap blank(16, 16);
            blank.fill(Qt::transparent);
            row->setIcon(0, QIcon(blank));
        }
        row->setText(0, text);
    }
}

void ImForm::ImList_DblClick()
{
    QTreeWidgetItem* row = ImList->SelectedItem();
    if (!row)
        return;
    const int p = ImList->indexOfTopLevelItem(row);
    if (p < 0 || p >= columnMapSize)
        return;
    const int32_t chosen = suPickField(formIdAt(MapFormIndex), ColumnMap[size_t(p)], QString(), QString(), QString(), -1);
    // The field is first taken from the column that held it: with 5, 0, 7, choosing 5 for row 2
    // gives 0, 0, 5. In the reverse order the new pairing would be wiped too.
    std::replace(ColumnMap.begin(), ColumnMap.end(), chosen, 0);
    ColumnMap[size_t(p)] = chosen;
    DrawColumnMap();
}

bool ImForm::CheckColumnMap()
{
    const int count = std::min(ImList->topLevelItemCount(), columnMapSize);
    // Entries past the listed rows do not count as pairings.
    for (int p = 0; p < count; ++p)
        if (ColumnMap[size_t(p)] != 0)
            return true;
    suMsgBox(txGetText(337, isVisible() ? 0 : 1), MsgBoxExclamation);
    return false;
}

} // namespace korva
