#include "actions/commands/SpecialCommand.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ComboListEditor.h"
#include "actions/ScriptVars.h"
#include "actions/commands/DocumentContentCommand.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "exchange/ScriptWalk.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "net/FailedMails.h"
#include "net/OutlookAccess.h"
#include "parser/MailIntake.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "records/RecordForm.h"
#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "store/FormFields.h"
#include "store/FileChecks.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>
#include <QtEndian>

#include <limits>

namespace korva {

namespace {

constexpr int pauseStepMs = 500;
constexpr int reviewWaitMs = 20;
constexpr double reviewLeft = 100;        // twips
constexpr double reviewBottomGap = 900;   // twips above the main window's bottom edge
constexpr int fileVersionOffset = 12;

using SubCommand = QString (*)(ActionContext&);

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

// Review pauses waiting for their answer (one nests in another through the events it lets
// through); while any waits, the database may not be closed under the waiting script.
int reviewPausesWaiting = 0;
int timedPausesWaiting = 0;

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
        const QScopedValueRollback waiting(reviewPausesWaiting, reviewPausesWaiting + 1);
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

QString getFileVersion(ActionContext& c) { return QString::number(fileVersionNumber(c.expanded(1))); }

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

QString relationChangeCancel(ActionContext&)
{
    pvSetVar(gGlobalVars, QStringLiteral("SYS:rel_op_cancel"), QStringLiteral("1"));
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

// Sleeps; the progress display lets window events through now and then while the main window
// stays disabled, so a close of the program is refused until the pause has ended.
QString timedPause(ActionContext& c)
{
    const ScriptPauseScope pausing;
    suShowProgress(1, QStringLiteral("User Pause"), true);
    const double duration = mathSafeVal(c.expanded(1), true);
    const int64_t steps = pauseStepCount(duration);
    for (int64_t step = 0; step < steps; ++step) {
        QThread::msleep(pauseStepMs);
        suShowProgress(pauseProgressValue(double(step) * pauseStepMs, duration), c.expanded(2));
    }
    suShowProgress(200, QString());
    return specialDone;
}

QString unscrambleText(ActionContext& c)
{
    const double mode = roundHalfEven(mathSafeVal(c.expanded(1), true));
    if (mode < std::numeric_limits<int16_t>::min() || mode > std::numeric_limits<int16_t>::max())
        throw ActionFailure{QStringLiteral("The mode %1 is out of range.").arg(c.expanded(1))};
    return txUnscramble(c.expanded(0), int16_t(mode));
}

QString doNothing(ActionContext&) { return specialDone; }

// Every failed mail that still carries an error is sent again.
QString resendFailedMails(ActionContext&)
{
    mqResendEmails(true);
    return specialDone;
}

// The running mail intake keeps the mail (P2, expanded) where it is.
QString keepMailInFolder(ActionContext& c)
{
    mailIntakeCancelMove(c.expanded(1));
    return specialDone;
}

// What the running mail intake does with the attachments of the mail being parsed.
QString deleteMailAttachments(ActionContext&)
{
    gMailIntake.curMailOpDelAttachments = true;
    return specialDone;
}

QString moveMailAttachmentsToRecord(ActionContext&)
{
    gMailIntake.curMailOpMoveAttachments = true;
    return specialDone;
}

QString copyMailAttachmentsToRecord(ActionContext&)
{
    gMailIntake.curMailOpCopyAttachments = true;
    return specialDone;
}

// The addresses of the members of a distribution list the user picks, joined with ";"; ""
// when there is none or the pick is cancelled (the mail store has said why).
QString importDistributionList(ActionContext&)
{
    const QString list = outlookDistList(QStringLiteral("Select distr list"));
    return list.isEmpty() ? QString() : outlookGetDistListContacts(list);
}

const QHash<QString, SubCommand>& subCommands()
{
    static const QHash<QString, SubCommand> table{
        {QStringLiteral("close_form_ok"), closeFormOk},
        {QStringLiteral("close_form_cancel"), closeFormCancel},
        {QStringLiteral("find_window"), findWindow},
        {QStringLiteral("review_pause"), reviewPause},
        {QStringLiteral("get_file_ver"), getFileVersion},
        {QStringLiteral("get_doc_content"), actGetDocContent},
        {QStringLiteral("clear_query_res_window"), clearQueryResults},
        {QStringLiteral("vars_to_global"), varsToGlobal},
        {QStringLiteral("outlook_mail_move_cancel"), keepMailInFolder},
        {QStringLiteral("outlook_mail_attachments_delete"), deleteMailAttachments},
        {QStringLiteral("outlook_mail_attachments_move_to_record"), moveMailAttachmentsToRecord},
        {QStringLiteral("outlook_mail_attachments_copy_to_record"), copyMailAttachmentsToRecord},
        {QStringLiteral("import_distr_list"), importDistributionList},
        {QStringLiteral("rel_op_cancel"), relationChangeCancel},
        {QStringLiteral("mapi_resend"), resendFailedMails},
        {QStringLiteral("change_field_list"), changeFieldList},
        {QStringLiteral("pause"), timedPause},
        {QStringLiteral("txtxt"), unscrambleText},
        {QStringLiteral("compare_vb_files"), doNothing},
        {QStringLiteral("saverec"), actSaveRecord},
    };
    return table;
}

} // namespace

QString actSaveRecord(ActionContext& c)
{
    neCommitRecord(c.Record, false, false);
    return QStringLiteral("0");
}

ScriptPauseScope::ScriptPauseScope() { ++timedPausesWaiting; }

ScriptPauseScope::~ScriptPauseScope() { --timedPausesWaiting; }

bool pvRefuseCloseWhileScriptWaits()
{
    if (reviewPausesWaiting == 0 && timedPausesWaiting == 0)
        return false;
    suMsgBox(txGetText(6583, reviewPausesWaiting > 0 ? 0 : 1), MsgBoxOkOnly | MsgBoxExclamation);
    return true;
}

int64_t pauseStepCount(double duration) { return duration < 0 ? 0 : int64_t(duration / pauseStepMs) + 1; }

double pauseProgressValue(double counter, double duration) { return duration > 0 ? 10 + counter * 85 / duration : 10; }

int32_t fileVersionNumber(const QString& path)
{
    if (!neFileExists(path))
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(fileVersionOffset))
        return 0;
    const QByteArray bytes = file.read(4);
    if (bytes.size() < 4)
        return 0;
    return qFromLittleEndian<qint32>(bytes.constData());
}

QString actSpecial(ActionContext& c)
{
    const SubCommand command = subCommands().value(c.Action.P[0]);
    if (command)
        return command(c);
    akOnEvent(c.Action.P[0], QStringLiteral("1"));
    return specialDone;
}

} // namespace korva
