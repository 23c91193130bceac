#include "mainwindow/SpecialWindowCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/commands/SpecialCommand.h"
#include "dialogs/TextServices.h"
#include "exchange/ScriptWalk.h"
#include "forms/ComboListEditor.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "records/RecordForm.h"
#include "store/FormFields.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace korva {

namespace {

constexpr int reviewWaitMs = 20;
constexpr double reviewLeft = 100;        // twips
constexpr double reviewBottomGap = 900;   // twips above the main window's bottom edge

const QString specialDone = QStringLiteral("0");

// The close request that the record window's close timer acts on once the script has ended.
QString requestClose(ActionContext& c, const QString& request)
{
    if (auto* record = dynamic_cast<RecordForm*>(c.Form))
        record->CloseMeByScript = request;
    else if (auto* main = dynamic_cast<MainForm*>(c.Form))
        main->CloseMeByScript = request;
    return specialDone;
}

QString closeFormOk(ActionContext& c) { return requestClose(c, QStringLiteral("ok")); }
QString closeFormCancel(ActionContext& c) { return requestClose(c, QStringLiteral("cancel")); }

// Only the program's own windows can be found: other programs' windows are not reachable.
QString findWindow(ActionContext& c)
{
    const QString title = c.expanded(1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title)
            return QString::number(quint64(window->winId()));
    }
    return specialDone;
}

// Shows the message on the main window's review panel and waits, with window events let
// through, until OK or Not OK is pressed; Not OK adds the message to the test errors. The wait
// also ends when the main window goes away or is hidden, since nobody can answer then.
QString reviewPause(ActionContext& c)
{
    const QString message = c.expanded(1);
    const QPointer<MainForm> main = MainForm::loaded();
    if (!main)
        return specialDone;
    ui::PictureBox* panel = main->ReviewPausePic;
    if (panel->Tag().isEmpty())
        panel->Move(reviewLeft, main->Height() - panel->Height() - reviewBottomGap);
    main->ReviewPauseLab->setCaption(message);
    panel->setVisible(true);
    panel->ZOrder(0);
    panel->setTag({});
    {
        const ReviewPauseScope waiting;
        while (main && main->isVisible() && panel->Tag().isEmpty()) {
            QThread::msleep(reviewWaitMs);
            ui::DoEvents();
        }
    }
    if (!main)
        return specialDone;
    panel->setVisible(false);
    if (panel->Tag() == QLatin1String("1"))
        pvSetVar(c.Vars, QStringLiteral("test_error"), QStringLiteral("Error in: ") + message);
    return specialDone;
}

QString clearQueryResults(ActionContext&)
{
    if (grid::Grid* list = resultPanes().ReportList)
        list->removeAllRows();
    return specialDone;
}

QString varsToGlobal(ActionContext&)
{
    ieScriptWalk(QStringLiteral("vars_to_global"));
    return specialDone;
}

QString changeFieldList(ActionContext& c)
{
    const int32_t fieldId = c.FormIndex >= 0 ? suFieldIdByName(c.FormIndex, c.Action.P[1]) : -1;
    if (fieldId == -1) {
        pvLogScriptError(QStringLiteral("The record's form has no field \"%1\".").arg(c.Action.P[1]));
        return specialDone;
    }
    pvEditComboList(c.FormIndex, fieldId, c.Record, c.Form);
    return specialDone;
}

} // namespace

void installSpecialWindowCommands()
{
    registerSpecialCommand(QStringLiteral("close_form_ok"), closeFormOk);
    registerSpecialCommand(QStringLiteral("close_form_cancel"), closeFormCancel);
    registerSpecialCommand(QStringLiteral("find_window"), findWindow);
    registerSpecialCommand(QStringLiteral("review_pause"), reviewPause);
    registerSpecialCommand(QStringLiteral("clear_query_res_window"), clearQueryResults);
    registerSpecialCommand(QStringLiteral("vars_to_global"), varsToGlobal);
    registerSpecialCommand(QStringLiteral("change_field_list"), changeFieldList);
}

} // namespace korva
