// The template editor's insertions into the part editor, through the text-formula editor.
#include "textout/TextOutForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/FormDef.h"
#include "textout/TextFormulaForm.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"

namespace korva {

namespace {

// Fields go only into the part repeated per record, or into any part of a kind without one.
bool fieldsAllowedIn(int32_t kind, int32_t part)
{
    if (kind < 0 || kind >= int32_t(gTextOutState.textOutputKinds.size()))
        return true;
    const int32_t repeated = gTextOutState.textOutputKinds[size_t(kind)].RepeatedPart;
    return repeated == -1 || repeated == part;
}

} // namespace

void TextOutForm::bindFormulaEditor()
{
    TFForm& editor = gTFForm();
    editor.Init(QString(), formAt(toFormNowI).Id, QString());
    editor.SetTextOutObj(*ArEditText, 0);
}

void TextOutForm::InsFieldButt_Click()
{
    if (!fieldsAllowedIn(toKindNowI, toPartNowI)) {
        suMsgBox(txGetText(1772, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    gTFForm().PopupFields();
}

void TextOutForm::InsVarButt_Click() { gTFForm().PopupVars(0, 0); }

void TextOutForm::InsMathButt_Click() { gTFForm().InsMath(); }

void TextOutForm::FormatButt_Click() { gTFForm().SetFormat(); }

} // namespace korva
