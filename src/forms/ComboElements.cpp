#include "forms/ComboElements.h"

#include "common/ParamString.h"
#include "forms/ElementControls.h"
#include "platform/ui/ComboBox.h"
#include "store/FormDef.h"

namespace korva {

// Stand-in: the items are the element's fixed list ("liststr", one item a line); lists built
// from records and from other fields come with the combo elements.
void frFillCombo(QWidget* window, int16_t formIndex, int16_t elementIndex, const RecordData&)
{
    auto* combo = dynamic_cast<ui::ComboBox*>(frGetElementObj(window, elementIndex));
    if (!combo)
        return;
    combo->Clear();
    const QString list = ParGet(formAt(formIndex).Elements[size_t(elementIndex)].Params, QStringLiteral("liststr"));
    for (const QString& item : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        combo->AddItem(item);
}

} // namespace korva
