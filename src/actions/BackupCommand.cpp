#include "actions/BackupCommand.h"

#include "actions/ActionDialogsLink.h"
#include "actions/ActionExecutor.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "net/DbAction.h"
#include "platform/engine/Engine.h"
#include "store/ActionLine.h"
#include "store/BackupCopy.h"
#include "store/FileChecks.h"

#include <QFileInfo>

namespace korva {

namespace {

// Where a backup goes when the action names no usable folder: the name the user is offered.
QString proposedBackupPath(const QString& stamp)
{
    return suGetUserDataFolder() + QStringLiteral("backup") + stamp + QStringLiteral(".korva");
}

// The target named by P1 with the stamp, or the one picked in the save dialog; "" when the user
// declined to replace a file or cancelled.
QString backupTarget(ActionContext& context, const QString& stamp)
{
    const QString given = context.expanded(0);
    const QString folder = glFileDir(given);
    if (!given.isEmpty() && !folder.isEmpty() && neFolderExists(folder)) {
        const QString target = glInsertBeforeExt(given, stamp);
        if (QFileInfo::exists(target) && context.sub(2) != QLatin1String("alw")
            && suMsgBox(glFillPlaceholder(txGetText(502, 1), target), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
            return {};
        return target;
    }
    const QString picked = actionDialogsLink().askSaveFile(
        QStringLiteral("*.*|*.*"), QString(), proposedBackupPath(stamp), false);
    return picked == QLatin1String("cancel") ? QString() : picked;
}

} // namespace

QString backupNameStamp(const QString& mode, const QDateTime& now)
{
    if (mode == QLatin1String("nxx"))
        return {};
    const QDate date = now.date();
    QString stamp = QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
    if (mode != QLatin1String("ndx"))
        stamp += QStringLiteral("_%1_%2").arg(now.time().hour()).arg(now.time().minute());
    return stamp;
}

QString actBackup(ActionContext& context)
{
    if (!netRequireLocal(false))
        return QStringLiteral("0");
    const QString target = backupTarget(context, backupNameStamp(context.sub(1), QDateTime::currentDateTime()));
    if (target.isEmpty())
        return QStringLiteral("0");
    if (QFileInfo::exists(target) && !neCheckFile(target, false, true, true))
        return QStringLiteral("0");
    // A copy that failed is told as such, never as a finished backup.
    if (!copyOpenDatabase(target)) {
        suMsgBox(engine::lastError(), MsgBoxExclamation);
        return QStringLiteral("0");
    }
    if (context.sub(3) != QLatin1String("nop"))
        suMsgBox(glFillPlaceholder(txGetText(511, 0), target), MsgBoxInformation);
    return QStringLiteral("0");
}

} // namespace korva
