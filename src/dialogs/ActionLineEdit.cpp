#include "dialogs/ActionLineEdit.h"

#include "actions/ActionCatalogue.h"
#include "actions/EditAction.h"
#include "actions/SelectActForm.h"
#include "platform/ui/Button.h"
#include "dialogs/ActionCommandPicker.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "store/MakeActionLine.h"

namespace korva {

namespace {

const QString cancelledTag = QStringLiteral("1");

// A new variable command asks for its variable first: the queued script answer, else the
// user. False when that question was cancelled.
bool askFirstParameter(ActionLine& action)
{
    if (gQueuedInputCount > 0) {
        action.P[0] = gQueuedInputText;
        gQueuedInputCount = 0;
        gDialogCancelled.clear();
    } else if (action.Code == QLatin1String("var_form")) {
        action.P[0] = suInputTextFormula(QString(), QString());
    } else {
        action.P[0] = suInputBox(txGetText(2150, 3), QString());
    }
    return gDialogCancelled != cancelledTag;
}

} // namespace

QString suEditActionLine(const QString& line, const VarNameLists& varNames, const QString& category)
{
    gActionEditVarNames = varNames;
    SelectActForm& dialog = gSelectActForm();
    QString text = line;
    if (text.isEmpty()) {
        QString group = category;
        const QString code = suPickActionCommand(QString(), group);
        if (code.isEmpty()) {
            dialog.CancelButt->setTag(cancelledTag);
            return {};
        }
        text = suMakeActionLine(code);
        const int16_t found = pvFindActionCode(code);
        if (found >= 0 && gActionCommands[size_t(found)].ParamCount == 0) {
            dialog.CancelButt->setTag(QString());
            return text;
        }
    }
    gEditAction = pvParseActionLine(text);
    if (gEditAction.Code.startsWith(QLatin1String("var_")) && gEditAction.P[0].isEmpty()
        && !askFirstParameter(gEditAction)) {
        dialog.CancelButt->setTag(cancelledTag);
        return text;
    }
    dialog.Init(QString());
    dialog.Show(true);
    return dialog.CancelButt->Tag() == cancelledTag ? text : pvBuildActionLine(gEditAction);
}

} // namespace korva
