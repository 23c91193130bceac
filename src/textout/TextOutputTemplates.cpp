/*
 * Creates text-output templates in a form's list and maps them to list items and back. Adding
 * checks the room first, then sets up the template and appends it. An item's data packs the form
 * and template index into one number, which is why the number of templates per form is limited.
 */
#include "textout/TextOutputTemplates.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/FormDef.h"

#include <algorithm>

namespace korva {

void ieInitTextOutput(int32_t formIndex, TextOutput& output)
{
    FormDef& form = formAt(formIndex);
    // A counter still at 0 starts at 1, so no template gets id 0. A counter at 4 gives id 4 and
    // the name ending in 4, and moves on to 5.
    if (form.NextTextOutputId == 0)
        form.NextTextOutputId = 1;
    output = TextOutput {};
    output.Id = form.NextTextOutputId++;
    output.Name = QStringLiteral("mTextOut Template %1").arg(output.Id);
    ParSet(output.Settings, QStringLiteral("wordcreate"), QStringLiteral("1"));
}

bool ieTextOutputRoomLeft(int32_t formIndex)
{
    if (formAt(formIndex).TextOutputCount < textOutputLimit)
        return true;
    suMsgBox(glFillPlaceholder(txGetText(1752, 1), textOutputItemFactor), MsgBoxOkOnly | MsgBoxExclamation);
    return false;
}

bool ieAddTextOutput(int32_t formIndex, int16_t kind)
{
    // Checked before ieInitTextOutput, so a refused template uses up no id.
    if (!ieTextOutputRoomLeft(formIndex))
        return false;
    FormDef& form = formAt(formIndex);
    TextOutput output;
    ieInitTextOutput(formIndex, output);
    output.Kind = kind;
    if (kind == 0 || kind == 1) {
        ParSet(output.Settings, QStringLiteral("brreturn"), QStringLiteral("1"));
        ParSet(output.Settings, QStringLiteral("ext"), QStringLiteral("html"));
        ParSet(output.Settings, QStringLiteral("brtext"), QStringLiteral("<BR>"));
        ParSet(output.Settings, QStringLiteral("htmlrep"), QStringLiteral("1"));
    } else {
        ParSet(output.Settings, QStringLiteral("ext"), QStringLiteral("txt"));
    }
    // The list may hold a spare entry past the count.
    form.TextOutputs.resize(size_t(form.TextOutputCount));
    // Appended right at the old count: with a count of 3 and a list of 4, the spare entry is cut
    // off and the new template takes index 3.
    form.TextOutputs.push_back(output);
    form.TextOutputCount = int16_t(form.TextOutputs.size());
    return true;
}

void ieFillTextOutputCombo(ListControl list, int32_t formIndex, int16_t filterItem, int32_t selectedFormIndex,
    int32_t selectedOutputIndex)
{
    const FormDef& form = formAt(formIndex);
    const QString filter = txGetText(3655, filterItem);
    const int16_t count = std::min<int16_t>(form.TextOutputCount, int16_t(form.TextOutputs.size()));
    for (int16_t i = 0; i < count; ++i) {
        const TextOutput& output = form.TextOutputs[size_t(i)];
        // The filter is searched for the kind's digits, so "013" would offer kinds 0, 1 and 3.
        // This relies on kind numbers of one digit; an empty filter offers nothing.
        if (!filter.contains(QString::number(output.Kind)))
            continue;
        const int at = list.addItem(form.Name + QStringLiteral("::") + output.Name);
        // Form 2 and template 5 give 1405, which ieDecodeTextOutputItem splits into 1405 / 700 = 2
        // and 1405 - 1400 = 5.
        list.setItemData(at, formIndex * textOutputItemFactor + i);
        if (formIndex == selectedFormIndex && i == selectedOutputIndex)
            list.setListIndex(at);
    }
}

void ieDecodeTextOutputItem(ListControl list, int32_t& formIndex, int32_t& outputIndex)
{
    const int at = list.listIndex();
    // Without a current item the data counts as 0, so both indexes come out as 0.
    const int32_t data = at < 0 ? 0 : list.itemData(at);
    formIndex = data / textOutputItemFactor;
    outputIndex = data - formIndex * textOutputItemFactor;
}

} // namespace korva
