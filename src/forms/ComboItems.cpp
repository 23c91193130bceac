#include "forms/ComboItems.h"

#include "common/ParamString.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

// Stand-in: the element's fixed list ("liststr", one item a line) for every record; lists chosen
// by another field's value and lists of records' texts come with the combo elements.
void frGetComboItems(
    int16_t formIndex, int16_t elementIndex, const RecordData&, QStringList& items, int32_t& count)
{
    items.clear();
    count = 0;
    if (formIndex < 0 || formIndex >= gFormCount)
        return;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || size_t(elementIndex) >= form.Elements.size())
        return;
    const QString list = ParGet(form.Elements[size_t(elementIndex)].Params, QStringLiteral("liststr"));
    items = list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    count = int32_t(items.size());
}

} // namespace korva
