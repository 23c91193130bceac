/*
 * Puts a field's value on the control that shows it. Combos, lists and rich-text boxes get the
 * value directly, while a value button first works out from its "doing" parameter what the value
 * stands for. Linked records go through showLinkedRecord, which checks visibility before loading
 * and leaves it to the caller to choose what a failed link shows. Showing can change data: a combo
 * may gain an item, and a "SPEC" button writes its name into the record.
 */
#include "forms/ElementValues.h"

#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "forms/ElementControls.h"
#include "forms/ValueButtons.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <QImage>
#include <QStringList>

#include <cmath>
#include <limits>

namespace korva {

namespace {

constexpr QChar richTextMark(8);

// A value read as a record id: its whole number, 0 when it is none.
int32_t recordIdOf(const QString& value)
{
    // Fractions are cut off, so "12.9" gives 12 and "0.5" gives 0. The range is tested before the
    // cast, so 3000000000 also gives 0 and does not turn into some other id.
    const double number = std::trunc(mathSafeVal(value, true));
    if (number <= 0 || number > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(number);
}

// A picture left from an earlier linked record would otherwise stay with the new caption.
void clearButtonPicture(QWidget* window, int16_t controlIndex)
{
    if (auto* button = dynamic_cast<ui::PictureBox*>(frGetObj(window, ElValueButton, controlIndex)))
        button->setPicture(QImage());
}

// Puts the field of the linked record on the button; false when that record is missing or the
// user may not read it.
bool showLinkedRecord(QWidget* window, int32_t linkedId, int32_t fieldId, int16_t controlIndex)
{
    RecordData linked;
    // Visibility comes first, so a record the user may not read is not loaded.
    if (!neRecordVisible(linkedId) || !neLoadQeRec(linkedId, linked, false, false))
        return false;
    frShowLinkedFieldOnButton(window, linked, fieldId, controlIndex);
    return true;
}

} // namespace

QString showComboValue(ui::ComboBox& combo, const QString& value, bool basedOnField)
{
    const QString wanted = trimBlanks(value);
    int chosen = -1;
    // The loop stops at the first match, so among equal items the topmost is chosen.
    for (int i = 0; i < combo.ListCount() && chosen < 0; ++i)
        if (trimBlanks(combo.List(i)) == wanted)
            chosen = i;
    if (chosen < 0 && basedOnField) {
        // With an empty list nothing can be selected: the index stays -1 and the result is an
        // empty text.
        chosen = combo.ListCount() > 0 ? 0 : -1;
    } else if (chosen < 0) {
        combo.AddItem(value);
        // The value is added untrimmed, and NewIndex tells where it landed. An empty value takes
        // this path too and gets a blank item unless one exists.
        chosen = combo.NewIndex();
    }
    combo.setListIndex(chosen);
    return chosen >= 0 ? combo.List(chosen) : QString();
}

void showListValue(ui::ListBox& list, const QString& value)
{
    // Lines are compared exactly, without the trimming the combo does. An empty value splits into
    // one empty line, so it can select only blank items.
    const QStringList lines = value.split(QStringLiteral("\r\n"));
    for (int i = 0; i < list.ListCount(); ++i) {
        list.setSelected(i, false);
        if (lines.contains(list.List(i)))
            list.setSelected(i, true);
    }
}

void showRichTextValue(richtext::RichTextBox& box, const QString& value)
{
    box.clear();
    const qsizetype mark = value.indexOf(richTextMark);
    if (mark >= 0) {
        // A mark at the very end has no rich text after it, and the box stays empty. With the mark
        // at position 2, the rich text starts at 3.
        if (mark + 1 < value.size())
            box.setTextRTF(value.mid(mark + 1));
    } else if (!value.isEmpty()) {
        box.setText(value);
    }
}

void showValueButtonValue(
    QWidget* window, RecordData& record, const FormDef& form, const ElementDef& element, int16_t controlIndex)
{
    QString noValue = ParGet(element.Params, QStringLiteral("noval_text"));
    if (noValue.isEmpty())
        noValue = txGetText(1062, 0);
    const QString raw = qeGetData(record, element.Id);
    // A function, so the display text is worked out only in the cases that use it.
    const auto displayText = [&] { return qeFieldText(record, element.Id, false, false, QString()); };

    switch (int(mathSafeVal(ParGet(element.Params, QStringLiteral("doing")), true))) {
    case buttonHoldsMail:
    case buttonHoldsWeb:
    case buttonHoldsLink:
    case buttonHoldsId:
        // Buttons named "SPEC..." show a value of the edition and hold the button's name.
        if (element.Name.startsWith(QLatin1String("SPEC"))) {
            frSetButtonCaption(window, controlIndex, akGetEditionValue(element.Name));
            // Refused (told), the button still shows the edition's value, which is what it holds.
            if (qeCanEditRecord(record, true))
                (void)qeSetData(record, element.Id, element.Name, false, QString());
        } else {
            frSetButtonCaption(window, controlIndex, raw.isEmpty() ? noValue : raw);
        }
        break;
    case buttonHoldsRelational:
        // The button's own value is the linked record's id. If it leads nowhere, the old picture
        // goes and the "no value" text appears.
        if (!showLinkedRecord(window, recordIdOf(raw),
                ParGetNum(element.Params, QStringLiteral("rel_recfield")), controlIndex)) {
            clearButtonPicture(window, controlIndex);
            frSetButtonCaption(window, controlIndex, noValue);
        }
        break;
    case buttonHoldsLookup: {
        // The record is the one the form's relation element links; a relation grid links many,
        // so a button that names one is left as it is.
        const int32_t relationId = ParGetNum(element.Params, QStringLiteral("rel2_rel"));
        // The form is asked for the element before frGetElement looks it up, so a button naming a
        // removed relation is left alone as well.
        if (!neFormHasElement(form.Id, relationId) || frGetElement(relationId, form).Kind == ElRelationGrid)
            break;
        // Here the id comes from the relation element's field, not from the button's own value,
        // and a failed link leaves the caption empty.
        if (!showLinkedRecord(window, recordIdOf(qeGetData(record, relationId)),
                ParGetNum(element.Params, QStringLiteral("rel2_field")), controlIndex)) {
            clearButtonPicture(window, controlIndex);
            frSetButtonCaption(window, controlIndex, QString());
        }
        break;
    }
    case buttonHoldsFolder:
        // The stored value has to be a positive number to count as a folder; otherwise the display
        // text is not even asked for.
        frSetButtonCaption(window, controlIndex, mathSafeVal(raw, true) > 0 ? displayText() : noValue);
        break;
    case buttonHoldsFile: {
        const QString text = displayText();
        frSetButtonCaption(window, controlIndex, text.isEmpty() ? noValue : text);
        break;
    }
    // For other values of "doing" the button keeps the face it has.
    default:
        break;
    }
}

} // namespace korva
