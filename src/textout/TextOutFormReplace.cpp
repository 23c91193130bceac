// The template editor's mass replace: a text replaced in one field of several templates, each
// changed text confirmed by the user.
#include "textout/TextOutForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/UnloggedMsgBox.h"
#include "dialogs/ListPicker.h"
#include "dialogs/PickList.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/ComboBox.h"
#include "records/SelectFieldForm.h"
#include "textout/TemplateListEdit.h"
#include "textout/TemplateReplace.h"
#include "textout/TextOutputTemplates.h"

namespace korva {

namespace {

// Put before each template's caption together with "0" in massReplace, whose picker can answer
// several templates at once.
const QChar checkListMark(8);
const QString lineBreak = QStringLiteral("\r\n");

bool pickerCancelled() { return gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"); }

// Keeps the length, so a masked "abc" reads "***".
QString masked(const QString& text, bool on) { return on ? QString(text.size(), QLatin1Char('*')) : text; }

// An answer of the input box that ends the command: cancelled, empty or "cancel".
bool endsCommand(const QString& answer)
{
    return gProgram.dialogCancelled == QLatin1String("1") || answer.isEmpty()
        || answer == QLatin1String("cancel");
}

} // namespace

bool TextOutForm::ConfirmReplace(const QString& text, const QString& find, const QString& replacement, bool secret)
{
    // The same text 1777/5 follows both the searched text and the replacement. All three inserted
    // texts are masked for a secret, which also goes through the unlogged box.
    const QString question = txGetText(1777, 4) + masked(find, secret) + txGetText(1777, 5)
        + masked(replacement, secret) + txGetText(1777, 5) + lineBreak + masked(text, secret);
    const int32_t buttons = MsgBoxYesNo | MsgBoxQuestion;
    return (secret ? suMsgBoxUnlogged(question, buttons) : suMsgBox(question, buttons)) == AnswerYes;
}

void TextOutForm::massReplace()
{
    PickList templates(TmpCombo->ListCount());
    // The item number serves as the key, so that the answer alone tells which templates were
    // chosen.
    for (int i = 0; i < TmpCombo->ListCount(); ++i)
        templates.add(QString::number(TmpCombo->ItemData(i)), checkListMark + QStringLiteral("0") + TmpCombo->List(i));
    const QString chosen = templates.pick(QString(), txGetText(1777, 0), QString());
    if (pickerCancelled() || chosen.isEmpty())
        return;

    PickList fields(int32_t(textOutputReplaceFields().size()));
    for (const QString& field : textOutputReplaceFields())
        suAddListItem(fields.keys, fields.captions, fields.icons, fields.count, field, field, QStringLiteral("dbnext"));
    const QString field = fields.pick(QString(), txGetText(1777, 1), QString());
    if (pickerCancelled() || field.isEmpty())
        return;

    // Decided once from the field and then used for both input boxes and every confirmation.
    const bool secret = isSecretReplaceField(field);
    const QString find = suInputBox(txGetText(1777, 2), QString(), secret);
    if (endsCommand(find))
        return;
    const QString replacement = suInputBox(txGetText(1777, 3), find, secret);
    // An empty replacement ends the command too, so nothing has been changed up to here.
    if (endsCommand(replacement))
        return;

    int32_t count = 0;
    // The answer holds one key per line. With F for textOutputItemFactor, item 5 * F + 2 splits
    // into record type 5 and place 2. A template that is not found is skipped and the rest go on.
    for (const QString& key : chosen.split(lineBreak, Qt::SkipEmptyParts)) {
        const int32_t item = suKeyNumber(key);
        const int32_t formIndex = item / textOutputItemFactor;
        TextOutput* output = textOutputAt(formIndex, item - textOutputItemFactor * formIndex);
        if (!output)
            continue;
        count += replaceInTextOutput(*output, field, find, replacement,
            [&](const QString& text) { return ConfirmReplace(text, find, replacement, secret); });
    }

    // A changed name calls for filling the list anew. For other fields reloading the current
    // template is enough to show its new text in the editor.
    if (field == QLatin1String("Name"))
        selectTemplate(toFormNowI, toTmpNowI);
    else
        LoadTemplate();
    if (count == 0)
        suMsgBox(txGetText(1777, 7), MsgBoxOkOnly | MsgBoxExclamation);
}

} // namespace korva
