#include "forms/SimpleElements.h"

#include "common/ControlEventsFlag.h"
#include "forms/ElementControls.h"
#include "forms/ElementOfControl.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "store/ElementEvents.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"

#include <QStringList>

namespace korva {

namespace {

// Stores the value of the element the control shows. A text change (noPropagation) is only
// marked on the control, to be spread when the control is left; any other change is spread at
// once and runs the field's change events.
template <class Control>
void storeElementValue(QWidget* window, RecordData& record, int16_t kind, int16_t controlIndex,
    bool noPropagation, QString (*valueOf)(const Control&))
{
    if (gIgnoreControlEvents || record.Id == -1)
        return;
    auto* control = dynamic_cast<Control*>(frGetObj(window, kind, controlIndex));
    const ElementDef* element = elementOfControl(window, kind, controlIndex);
    if (!control || !element)
        return;
    const int32_t fieldId = element->Id;
    if (!qeSetData(record, fieldId, valueOf(*control), noPropagation, QString()))
        return;
    if (noPropagation)
        control->setTag(QStringLiteral("1"));
    else
        qeFieldChanged(window, record, int16_t(fieldId), false);
}

QString multiTextValue(const ui::TextBox& box)
{
    return box.Text();
}

QString richTextValue(const richtext::RichTextBox& box)
{
    return box.Text() + QChar(8) + box.TextRTF();
}

QString flagValue(const ui::CheckBox& flag)
{
    return flag.Value() != 0 ? QStringLiteral("1") : QString();
}

QString listValue(const ui::ListBox& list)
{
    QStringList selected;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i))
            selected << list.List(i);
    return selected.join(QStringLiteral("\r\n"));
}

} // namespace

// Stand-in: the text goes into the record in memory and the control is marked changed; the
// element's own rules come with the multi-line elements.
void elsMultiTextChanged(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<ui::TextBox>(window, record, ElMultiLine, controlIndex, true, multiTextValue);
}

// Stand-in: the change mark is cleared; spreading the change and the change events come with the
// multi-line elements.
void elsCommitMultiText(QWidget* window, RecordData&, int16_t, int16_t controlIndex)
{
    if (auto* box = dynamic_cast<ui::TextBox*>(frGetObj(window, ElMultiLine, controlIndex)))
        box->setTag(QString());
}

// Stand-in: as the multi-line text, with the plain text, Chr(8) and the RTF as the value.
void elsRichTextChanged(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<richtext::RichTextBox>(window, record, ElRichText, controlIndex, true, richTextValue);
}

// Stand-in: as the multi-line commit.
void elsCommitRichText(QWidget* window, RecordData&, int16_t, int16_t controlIndex)
{
    if (auto* box = dynamic_cast<richtext::RichTextBox*>(frGetObj(window, ElRichText, controlIndex)))
        box->setTag(QString());
}

void elsFlagClick(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<ui::CheckBox>(window, record, ElFlag, controlIndex, false, flagValue);
}

void elsListChanged(QWidget* window, RecordData& record, int16_t controlIndex)
{
    storeElementValue<ui::ListBox>(window, record, ElList, controlIndex, false, listValue);
}

// Stand-in: the typed text stays in the box; running the element's action comes with the
// action-text elements.
void elsActionTextKeyPress(QWidget*, RecordData&, int16_t, int) { }

// Stand-in: running the button's action comes with the button elements.
void elsButtonClick(QWidget*, RecordData&, int16_t) { }

} // namespace korva
