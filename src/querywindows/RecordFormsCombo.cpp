/*
 * Fills a combo box with the forms found among some records, by marking form indexes first and
 * adding items afterwards. Each form thus appears once, in the order of the forms and not of the
 * records.
 */
#include "querywindows/RecordFormsCombo.h"

#include "base/LanguageTexts.h"
#include "platform/ui/ComboBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

#include <algorithm>

namespace korva {

void pvFillFormsOfRecsCombo(ui::ComboBox& combo, const std::vector<RecordData>& records, int32_t count)
{
    std::vector<bool> marked(size_t(std::max<int32_t>(gDatabase.head.FormCount, 0)), false);
    // A count above the vector's size or below 0 is brought into range before indexing.
    count = std::clamp<int32_t>(count, 0, int32_t(records.size()));
    for (int32_t i = 0; i < count; ++i) {
        const int16_t formIndex = frFormIndex(records[size_t(i)].FormId);
        // Records whose form is unknown are passed over.
        if (formIndex >= 0 && size_t(formIndex) < marked.size())
            marked[size_t(formIndex)] = true;
    }
    combo.Clear();
    for (size_t f = 0; f < marked.size(); ++f) {
        if (!marked[f])
            continue;
        combo.AddItem(formAt(int32_t(f)).Name);
        combo.setItemData(combo.NewIndex(), formAt(int32_t(f)).Id);
    }
    if (combo.ListCount() == 0) {
        combo.AddItem(txGetText(507, 0));
        combo.setItemData(combo.NewIndex(), -1);
    }
}

} // namespace korva
