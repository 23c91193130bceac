/*
 * Lets a script ask the user for a value. The handlers take their parameters from the action
 * context, show one dialog and store the answer with setActionVariable; the form command instead
 * hands the variables to the record-input window. The handlers all return "0", so a script finds
 * the answer in the variable and not in the result. installVariableInputCommands ties the handlers
 * to their command names.
 */
#include "dialogs/VariableInputCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/commands/ActionVariable.h"
#include "actionwindows/ListTextPick.h"
#include "base/InputBox.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "dialogs/DateChooser.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/ListPicker.h"
#include "dialogs/RecordInputForm.h"
#include "mainwindow/MainWindowCaptions.h"
#include "store/DateTimeText.h"

namespace korva {

namespace {

// The word by which the open-file dialog's answer is recognised as a cancel; it is turned into an
// empty value before it reaches the variable.
const QString cancelAnswer = QStringLiteral("cancel");

// The chooser's filter form of a file mask: the mask describes itself.
QString openFileFilter(const QString& mask)
{
    // "*.txt" becomes "*.txt|*.txt", while "Texts|*.txt" already carries a description and passes
    // unchanged. An empty mask offers all files.
    if (mask.isEmpty())
        return QStringLiteral("*.*|*.*");
    return mask.contains(QLatin1Char('|')) ? mask : mask + QLatin1Char('|') + mask;
}

} // namespace

QString actVarDate(ActionContext& c)
{
    // The expanded text replaces the raw parameter, because the date check and the reading below
    // both take it from P[1].
    c.Action.P[1] = c.expanded(1);
    QString title = c.Action.P[3];
    suSetInputHelperTexts(title);
    QString day, month, year;
    // Text that is not a date, or that cannot be read as one, leaves all three parts empty.
    if (const std::optional<double> proposed
        = isDateText(c.Action.P[1]) ? readDateTime(c.Action.P[1]) : std::nullopt) {
        day = QString::number(dateDay(*proposed));
        month = QString::number(dateMonth(*proposed));
        year = QString::number(dateYear(*proposed));
    }
    // No parts open the calendar on today.
    const PickedDate picked = suPickDate(day, month, year);
    QString standardTitle;
    // Replaces the title taken from P[3] once the calendar has closed, so that it does not stay
    // set for later dialogs.
    suSetInputHelperTexts(standardTitle);
    // The cancel flag belongs to the suPickDate call just made, and the picked parts are used only
    // when it is not set.
    setActionVariable(c,
        gChooserCancelled ? QString()
                          : ieMakeDateText(QString::number(picked.Year), QString::number(picked.Month),
                              QString::number(picked.Day)));
    return QStringLiteral("0");
}

QString actVarOpenFile(ActionContext& c)
{
    const QString path
        = suOpenFileDialog(openFileFilter(c.expandedTrimmed(2)), c.expanded(1), false, QString());
    setActionVariable(c, path == cancelAnswer ? QString() : path);
    return QStringLiteral("0");
}

QString actVarUserInput(ActionContext& c)
{
    const QString kind = c.sub(3);
    const QString prompt = c.expanded(1);
    const QString proposed = c.expanded(2);
    // Only "txt" opens the text editor. Any other kind, an empty one included, gets the input box,
    // and "pas" hides what is typed. The two dialogs take prompt and proposal in opposite order.
    if (kind == QLatin1String("txt"))
        setActionVariable(c, suEditListText(proposed, prompt));
    else
        setActionVariable(c, suInputBox(prompt, proposed, kind == QLatin1String("pas")));
    return QStringLiteral("0");
}

QString actVarList(ActionContext& c)
{
    // The first two parameters are expanded, the third is passed on as written.
    setActionVariable(c, pvPickFromList(c.expanded(1), c.expanded(2), c.Action.P[3]));
    return QStringLiteral("0");
}

QString actVarForm(ActionContext& c)
{
    // Not busy while the window shows, so that a script can close it.
    const bool busy = gActionsState.actionBusy;
    gActionsState.actionBusy = false;
    suRunRecordInputForm(idFromText(c.Action.P[1]), c.Action.P[0], c.Vars, c.expanded(2));
    // Puts back the value found on entry instead of setting true, so a caller that was not busy
    // stays that way.
    gActionsState.actionBusy = busy;
    return QStringLiteral("0");
}

void installVariableInputCommands()
{
    registerAction(QStringLiteral("var_date"), actVarDate);
    registerAction(QStringLiteral("var_openfile"), actVarOpenFile);
    registerAction(QStringLiteral("var_user"), actVarUserInput);
    registerAction(QStringLiteral("var_list"), actVarList);
    registerAction(QStringLiteral("var_form"), actVarForm);
}

} // namespace korva
