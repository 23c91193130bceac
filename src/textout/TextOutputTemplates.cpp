#include "textout/TextOutputTemplates.h"

#include "store/FormDef.h"

namespace korva {

// Stand-in: the id and name only; the kind's default settings come with the templates.
void ieInitTextOutput(int32_t formIndex, TextOutput& output)
{
    FormDef& form = formAt(formIndex);
    if (form.NextTextOutputId == 0)
        form.NextTextOutputId = 1;
    output = TextOutput{};
    output.Id = form.NextTextOutputId++;
    output.Name = QStringLiteral("mTextOut Template %1").arg(output.Id);
}

// Stand-in: appends a template of the kind with the default id and name only.
void ieAddTextOutput(int32_t formIndex, int16_t kind)
{
    FormDef& form = formAt(formIndex);
    TextOutput output;
    ieInitTextOutput(formIndex, output);
    output.Kind = kind;
    form.TextOutputs.push_back(output);
    form.TextOutputCount = int16_t(form.TextOutputs.size());
}

// Stand-in: lists every template of the form, unfiltered.
void ieFillTextOutputCombo(ListControl list, int32_t formIndex, int16_t, int32_t, int32_t)
{
    const FormDef& form = formAt(formIndex);
    for (size_t i = 0; i < form.TextOutputs.size(); ++i) {
        const int at = list.addItem(form.Name + QStringLiteral("::") + form.TextOutputs[i].Name);
        list.setItemData(at, formIndex * textOutputItemFactor + int32_t(i));
    }
}

void ieDecodeTextOutputItem(ListControl list, int32_t& formIndex, int32_t& outputIndex)
{
    const int at = list.listIndex();
    const int32_t data = at < 0 ? 0 : list.itemData(at);
    formIndex = data / textOutputItemFactor;
    outputIndex = data - formIndex * textOutputItemFactor;
}

} // namespace korva
