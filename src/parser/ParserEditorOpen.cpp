// Opening the parser editor on the parsers of one source type, offering to make the first one
// when there is none.
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "dialogs/WizardLaunch.h"
#include "parser/ParserForm.h"
#include "store/Parsers.h"
#include "store/UserRights.h"

namespace korva {

void ieParserEditorOpen(int16_t sourceType, int32_t parserId)
{
    if (!neIsAdmin(true))
        return;
    ParserForm& form = sharedParserForm();
    // Deleting the last parser of the type closes the window; the user may then make a new one.
    for (;;) {
        form.psSourceTypeI = sourceType;
        form.Init(parserId);
        if (form.PsCombo->ListCount() == 0) {
            if (sourceType == 0) {
                suMsgBox(txGetText(3755, 2), MsgBoxInformation);
                return;
            }
            const QString prompt = glFillPlaceholder(txGetText(3755, 0), txGetText(3700, sourceType));
            if (suMsgBox(prompt, MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
                return;
            QString params = QString::number(sourceType);
            QString tag;
            suOpenWizardPage(wizardNewParserPage, params, tag);
            form.AskUseOnOk = -1;
            form.Init(parserId);
            if (form.PsCombo->ListCount() == 0)
                return;
        }
        form.Show(true);
        if (form.PsCombo->ListCount() > 0)
            return;
    }
}

} // namespace korva
