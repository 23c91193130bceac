/*
 * Carries out the action language's commands for opening a database, closing a record window and
 * starting the editors. installDatabaseWindowCommands registers each handler under its code, and
 * the executor then calls it with an ActionContext holding the parameters, record and window. The
 * handlers answer "0", also when there was nothing to do; only a text number out of range raises
 * an ActionFailure. Opening a database is merely noted in the main window's fields, which are read
 * later.
 */
#include "mainwindow/DatabaseWindowCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionSecrets.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "dialogs/DesignerEntry.h"
#include "dialogs/EditorLaunch.h"
#include "mainwindow/MainForm.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/TextOutputRefs.h"

namespace korva {

namespace {

const QString doneResult = QStringLiteral("0");

// The editor commands "design" chooses between, by its P1.
QString designCommandCode(const QString& which)
{
    if (which.isEmpty() || which == QLatin1String("de1"))
        return QStringLiteral("editor");
    if (which == QLatin1String("de2"))
        return QStringLiteral("reporte");
    if (which == QLatin1String("de3"))
        return QStringLiteral("editbar");
    if (which == QLatin1String("de4"))
        return QStringLiteral("editrep");
    if (which == QLatin1String("de5"))
        return QStringLiteral("editto");
    // An unknown name gives an empty code, which makes actDesign end without running anything.
    return {};
}

} // namespace

QString actOpenDb(ActionContext& context)
{
    const QString login = context.expanded(1);
    // The login is expanded first because the password prompt names it. The secret is filled in
    // before parameter 2 is expanded, so that the expansion finds it in the action.
    pvFillActionSecret(context.Action, glFillPlaceholder(txGetText(6622, 2), login));
    const QString password = context.expanded(2);
    const QString database = context.expanded(0);
    MainForm* main = MainForm::loaded();
    if (!main)
        return doneResult;
    main->OpenDBFromScriptSSL = login;
    main->OpenDBFromScriptSSP = password;
    // Filled last: a database to open is what the main window's timer waits for.
    main->OpenDBFromScriptSS = database;
    return doneResult;
}

QString actCloseRecordWindow(ActionContext& context)
{
    // qobject_cast gives null for no window and for a window of another class, so the command does
    // nothing outside a record window.
    if (auto* window = qobject_cast<RecordForm*>(context.Form))
        window->CloseOk(QStringLiteral("1"));
    return doneResult;
}

QString actFormDesigner(ActionContext&)
{
    suOpenFormDesigner();
    return doneResult;
}

QString actToolbarEditor(ActionContext&)
{
    pvEditToolbar(0, 0);
    return doneResult;
}

QString actReportStyleDesigner(ActionContext&)
{
    int32_t areaId = -1;
    suOpenPrintAreaEditor(areaId);
    return doneResult;
}

QString actTextOutputEditor(ActionContext&)
{
    int16_t formIndex = -1;
    int16_t templateIndex = -1;
    suOpenTextOutputEditor(-1, formIndex, templateIndex);
    return doneResult;
}

QString actEditTextOutputPart(ActionContext& context)
{
    const QString reference = context.Action.P[0];
    if (!neTextOutValid(reference))
        return doneResult;
    // Halves round to the even number before the range is checked: with parts 0 to 8, 8.5 becomes
    // 8 and is accepted, while 8.6 becomes 9 and raises the failure. The index casts below rely on
    // this check.
    const double part = roundHalfEven(context.number(1));
    if (part < 0 || part >= textOutputParts)
        throw ActionFailure{QStringLiteral("The text number %1 of the text output is outside 0 to %2.")
                                .arg(context.Action.P[1])
                                .arg(textOutputParts - 1)};
    const QString before = formAt(neTextOutFormIndex(reference)).TextOutputs[size_t(neTextOutIndex(reference))]
                               .Parts[size_t(part)];
    // The path is copied before the box opens, as the head may describe another database by the
    // time it closes.
    const QString database = gDatabase.head.FilePath;
    // A cancelled box answers the text it was given: nothing changes.
    const QString typed = suInputBox(context.Action.P[2], before, false, QString(), true);
    // The box let other work run: the text output is looked up again, and only in the database
    // it was read from.
    if (gDatabase.head.FilePath != database || gDbClosed != 0 || !neTextOutValid(reference))
        return doneResult;
    formAt(neTextOutFormIndex(reference)).TextOutputs[size_t(neTextOutIndex(reference))].Parts[size_t(part)] = typed;
    return doneResult;
}

QString actDesign(ActionContext& context)
{
    const QString code = designCommandCode(context.sub(0));
    if (code.isEmpty())
        return doneResult;
    // Only the code is changed, and in a copy, so the running action stays as it was. The copy
    // keeps its parameters: with P1 "de3" the toolbar editor runs as "editbar" and still has "de3"
    // as its P1.
    ActionLine action = context.Action;
    action.Code = code;
    pvExecAction(action, context.Record, context.Form, context.Vars, context.StepDebug, true);
    return doneResult;
}

void installDatabaseWindowCommands()
{
    registerAction(QStringLiteral("opendb"), actOpenDb);
    registerAction(QStringLiteral("close"), actCloseRecordWindow);
    registerAction(QStringLiteral("editor"), actFormDesigner);
    registerAction(QStringLiteral("editbar"), actToolbarEditor);
    registerAction(QStringLiteral("editrep"), actReportStyleDesigner);
    registerAction(QStringLiteral("editto"), actTextOutputEditor);
    registerAction(QStringLiteral("edittoar"), actEditTextOutputPart);
    registerAction(QStringLiteral("design"), actDesign);
}

} // namespace korva
