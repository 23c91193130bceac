#include "actions/commands/SpecialCommand.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "net/FailedMails.h"
#include "net/OutlookAccess.h"
#include "store/Database.h"
#include "store/FileChecks.h"
#include "store/FormFields.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

#include <QFile>
#include <QHash>
#include <QThread>
#include <QtEndian>

#include <limits>

namespace korva {

namespace {

constexpr int pauseStepMs = 500;
constexpr int fileVersionOffset = 12;

const QString specialDone = QStringLiteral("0");

// Review pauses waiting for their answer (one nests in another through the events it lets
// through); while any waits, the database may not be closed under the waiting script.
int reviewPausesWaiting = 0;
int timedPausesWaiting = 0;

QString getFileVersion(ActionContext& c) { return QString::number(fileVersionNumber(c.expanded(1))); }

QString relationChangeCancel(ActionContext&)
{
    pvSetVar(gDatabase.globalVars, QStringLiteral("SYS:rel_op_cancel"), QStringLiteral("1"));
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

// The addresses of the members of a distribution list the user picks, joined with ";"; ""
// when there is none or the pick is cancelled (the mail store has said why).
QString importDistributionList(ActionContext&)
{
    const QString list = outlookDistList(QStringLiteral("Select distr list"));
    return list.isEmpty() ? QString() : outlookGetDistListContacts(list);
}

// The sub-commands by name: the core's, and those the window layer enters at start-up.
QHash<QString, SpecialSubCommand>& subCommands()
{
    static QHash<QString, SpecialSubCommand> table{
        {QStringLiteral("get_file_ver"), getFileVersion},
        {QStringLiteral("import_distr_list"), importDistributionList},
        {QStringLiteral("rel_op_cancel"), relationChangeCancel},
        {QStringLiteral("mapi_resend"), resendFailedMails},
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
    (void)neCommitRecord(c.Record, false, false); // a refusal was told to the user by the commit
    return QStringLiteral("0");
}

void registerSpecialCommand(const QString& name, SpecialSubCommand command)
{
    subCommands().insert(name, command);
}

ScriptPauseScope::ScriptPauseScope() { ++timedPausesWaiting; }

ScriptPauseScope::~ScriptPauseScope() { --timedPausesWaiting; }

ReviewPauseScope::ReviewPauseScope() { ++reviewPausesWaiting; }

ReviewPauseScope::~ReviewPauseScope() { --reviewPausesWaiting; }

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
    const SpecialSubCommand command = subCommands().value(c.Action.P[0]);
    if (command)
        return command(c);
    akOnEvent(c.Action.P[0], QStringLiteral("1"));
    return specialDone;
}

} // namespace korva
