// The template editor's insertions into the part editor, through the text-formula editor.
#include "textout/TextOutForm.h"

#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "textout/TextOutputPresets.h"

namespace korva {

namespace {

// Fields go only into the part repeated per record, or into any part of a kind without one.
bool fieldsAllowedIn(int32_t kind, int32_t part)
{
    if (kind < 0 || kind >= int32_t(gTextOutputKinds.size()))
        return true;
    const int32_t repeated = gTextOutputKinds[size_t(kind)].RepeatedPart;
    return repeated == -1 || repeated == part;
}

} // namespace

// Stand-in: the text-formula editor's insertion service is joined here once it exists.
void TextOutForm::bindFormulaEditor() {}

void TextOutForm::InsFieldButt_Click()
{
    if (!fieldsAllowedIn(toKindNowI, toPartNowI)) {
        suMsgBox(txGetText(1772, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
}

// Stand-in: inserts nothing until the text-formula editor's variable menu is joined.
void TextOutForm::InsVarButt_Click() {}

// Stand-in: inserts nothing until the text-formula editor's formula insertion is joined.
void TextOutForm::InsMathButt_Click() {}

// Stand-in: changes nothing until the text-formula editor's format setting is joined.
void TextOutForm::FormatButt_Click() {}

} // namespace korva
