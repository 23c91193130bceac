/*
 * Lets the user choose one object from a list and answers its code, index, id or reference. The
 * pickers share one pattern: fill a PickList with keys and captions, call pick with the current
 * object's key and a title, and convert the returned key. Keys come back with a four-character
 * prefix, which is cut off for text keys and left to suKeyNumber for numeric ones. An empty title
 * is replaced by a default from the language texts.
 */
#include "dialogs/ObjectPickers.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/PickList.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "report/ElementCaption.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"
#include "store/TextOutputRefs.h"
#include "store/Timers.h"
#include "store/ValueType.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"

namespace korva {

namespace {

QString titleOr(const QString& title, int16_t group, int16_t item) { return title.isEmpty() ? txGetText(group, item) : title; }

QString formIconOfId(int32_t formId)
{
    // A negative index means no such form, and the general icon stands in.
    const int16_t index = frFormIndex(formId);
    return index >= 0 ? formAt(index).IconKey : QStringLiteral("dbnext");
}

void fillTextOutputs(PickList& list)
{
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i) {
        const FormDef& form = formAt(i);
        // The stored count and the real size both go into listedCount, whose result then bounds
        // the indexing.
        const int32_t outputs = listedCount(form.TextOutputCount, form.TextOutputs.size());
        for (int32_t j = 0; j < outputs; ++j) {
            const TextOutput& output = form.TextOutputs[size_t(j)];
            // The key joins form and output through neTextOutRef, since this one list covers the
            // outputs of all forms.
            list.add(neTextOutRef(form.Id, output.Id), output.Name, form.IconKey);
        }
    }
}

} // namespace

QString suPickFromStarList(const QString& items, const QString& currentItem, const QString& title, const QString& label)
{
    const QStringList parts = items.split(u'*', Qt::SkipEmptyParts);
    PickList list(int32_t(parts.size()));
    // A part is a three-character code, two separator characters and the caption: "A01, Sales"
    // gives the key "A01" and the caption "Sales".
    for (const QString& part : parts)
        list.add(part.left(3), part.mid(5));
    const QString code = list.pick(pickKey(currentItem.left(3)), titleOr(title, 1355, 3), label).mid(4);
    // The answer is the whole part, not just its code. With duplicate codes the first part wins,
    // and a key that matches none returns the current item.
    for (const QString& part : parts)
        if (part.left(3) == code)
            return part;
    return currentItem;
}

QString suPickFromSemicolonList(
    const QString& items, const QString& currentItem, const QString& title, const QString& label, bool returnIndex)
{
    // Splitting an empty text would give one empty entry, so it is handled apart. Empty entries
    // between semicolons are kept, because the position in the text is the key.
    const QStringList parts = items.isEmpty() ? QStringList() : items.split(u';');
    PickList list(int32_t(parts.size()));
    int32_t current = 0;
    for (int32_t i = 0; i < int32_t(parts.size()); ++i) {
        list.add(QString::number(i), parts[i]);
        // Letter case does not matter. The last of several equal entries becomes the current one,
        // and with no match entry 0 is used.
        if (parts[i].compare(currentItem, Qt::CaseInsensitive) == 0)
            current = i;
    }
    const int32_t chosen = suKeyNumber(list.pick(pickKey(current), titleOr(title, 499, 0), label));
    // An index outside the list gives an empty text, as value() checks the range.
    return returnIndex ? QString::number(chosen) : parts.value(chosen);
}

QString suPickTimer(const QString& currentTimerId, const QString& title)
{
    const int32_t count = listedCount(gDatabase.timerCount, gDatabase.timers.size());
    PickList list(count);
    for (int32_t i = 0; i < count; ++i)
        list.add(QString::number(gDatabase.timers[size_t(i)].Id), gDatabase.timers[size_t(i)].Name,
            QStringLiteral("timer"));
    // The id is answered as decimal text, in the form the list's keys were made from.
    return QString::number(suKeyNumber(list.pick(pickKey(currentTimerId), titleOr(title, 2171, 0), QString())));
}

QString suPickTextOutput(const QString& currentRef, const QString& title, const QString& label, bool noOffer)
{
    PickList list(0);
    fillTextOutputs(list);
    // An empty list ends here with a message when noOffer is set; otherwise the template editor
    // opens once.
    if (list.count == 0) {
        if (noOffer) {
            suMsgBox(txGetText(1845, 0), MsgBoxOkOnly | MsgBoxExclamation);
            return {};
        }
        // Offered once: the editor asks for the kind and may make the first template.
        int16_t formIndex = -1;
        int16_t templateIndex = -1;
        suOpenTextOutputEditor(-1, formIndex, templateIndex);
        // The same list can be filled again because it was empty, so no output appears twice. If
        // it is still empty, the answer is an empty reference.
        fillTextOutputs(list);
        if (list.count == 0)
            return {};
    }
    return list.pick(pickKey(currentRef), titleOr(title, 1758, 0), label).mid(4);
}

int16_t suPickTextOutputPart(int16_t templateKind, int16_t currentPart, const QString& title)
{
    // The sign is tested before the cast to size_t, which would turn a negative kind into a huge
    // index. An unknown kind works with a default TextOutputKind.
    const bool known = templateKind >= 0 && size_t(templateKind) < gTextOutState.textOutputKinds.size();
    const TextOutputKind kind
        = known ? gTextOutState.textOutputKinds[size_t(templateKind)] : TextOutputKind();
    const int32_t count = int32_t(kind.PartCaptions.size());
    PickList list(count);
    for (int32_t i = 0; i < count; ++i)
        list.add(QString::number(i), kind.PartCaptions[i]);
    return int16_t(suKeyNumber(list.pick(pickKey(currentPart), titleOr(title, 1772, 0), QString())));
}

int32_t suPickReportStyle(int32_t currentStyleId, const QString& title, const QString& label)
{
    const int32_t count = listedCount(gDatabase.reportStyleCount, gDatabase.reportStyles.size());
    PickList list(count);
    for (int32_t i = 0; i < count; ++i) {
        const ReportStyle& style = gDatabase.reportStyles[size_t(i)];
        // The icon is that of the form named by the style's "formid" option.
        list.add(QString::number(style.Id), style.Name,
            formIconOfId(ParGetNum(style.Options, QStringLiteral("formid"))));
    }
    return suKeyNumber(list.pick(pickKey(currentStyleId), titleOr(title, 347, 2), label));
}

int32_t suPickAreaElement(int32_t currentElementId, const ReportArea& area, const QString& title, bool dataOnly)
{
    const int32_t count = listedCount(area.ElementCount, area.Elements.size());
    PickList list(count);
    for (int32_t i = 0; i < count; ++i) {
        const ReportElement& element = area.Elements[size_t(i)];
        // With dataOnly just the kinds 1, 2 and 3 are listed. The key is the element's id, while
        // the caption is looked up by its position in the area.
        if (!dataOnly || element.Kind == 1 || element.Kind == 2 || element.Kind == 3)
            list.add(QString::number(element.Id), repElementCaption(i, area, QStringLiteral("tip")));
    }
    // Tests the list's own count, as the filter may have left out every element the area has.
    if (list.count == 0) {
        suMsgBox(txGetText(1653, dataOnly ? 3 : 2), MsgBoxOkOnly | MsgBoxExclamation);
        // No list is shown in this case, so the tag is set here directly and the current element
        // is answered unchanged.
        gSelectFieldForm().CancelButt->setTag(QStringLiteral("1"));
        return currentElementId;
    }
    return suKeyNumber(list.pick(pickKey(currentElementId), titleOr(title, 1625, 0), QString()));
}

} // namespace korva
