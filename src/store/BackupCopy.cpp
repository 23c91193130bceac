/*
 * Copies the open database through the engine and shows the progress of long engine runs.
 * neMakeBackupCopy keeps the path of its finished copy in gDatabase.backupCopyPath, from which
 * neDeleteBackupCopy later removes the file. neBackupProgress is handed to the engine as the
 * copy's callback; neOptimizeProgress serves defragmenting and can also pass on a stop request.
 */
#include "store/BackupCopy.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MainWindowLink.h"
#include "base/Paths.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"

#include <QFile>

namespace korva {

namespace {

constexpr double optimizeRedrawSeconds = 0.3;

} // namespace

QString backupCopyName(const QString& dbPath)
{
    const QString folder = glFileDir(dbPath);
    const QString name = glFileName(dbPath);
    // While "1~stock.korva" exists, "2~stock.korva" is tried next.
    for (int n = 1;; ++n) {
        const QString candidate = folder + QString::number(n) + QLatin1Char('~') + name;
        if (!QFile::exists(candidate))
            return candidate;
    }
}

void neMakeBackupCopy()
{
    if (gNetMode != 0)
        return;
    // Comes before the new path is stored: backupCopyPath holds one name, and the older file would
    // be forgotten undeleted.
    neDeleteBackupCopy();
    const QString target = backupCopyName(gDatabase.head.FilePath);
    if (copyOpenDatabase(target))
        gDatabase.backupCopyPath = target;
    else
        txLogEvent(QStringLiteral("The backup copy ") + target + QStringLiteral(" could not be made: ") + engine::lastError(),
                   QStringLiteral("error"));
}

bool copyOpenDatabase(const QString& target)
{
    suShowProgress(0, txGetText(815, 1));
    // Starts as failed, so a result left unset does not count as complete.
    int32_t result = engine::CopyResult::Failed;
    engine::ffProMakeCopy(target, &neBackupProgress, result);
    suShowProgress(200, QString());
    return result == engine::CopyResult::Complete;
}

void neDeleteBackupCopy()
{
    if (gDatabase.backupCopyPath.isEmpty())
        return;
    QFile::remove(gDatabase.backupCopyPath);
    gDatabase.backupCopyPath.clear();
}

void neBackupProgress(int32_t&, int32_t& percent) { suShowProgress(percent, txGetText(815, 1)); }

void neOptimizeProgress(int32_t& control, int32_t& percent, const OptimizeDisplay& display)
{
    const double now = secondsSinceMidnight();
    // The seconds restart at midnight: after a redraw at 86399.9, a call at 0.1 is let through by
    // the second test.
    if (now - gDatabase.backupProgressShownAt > optimizeRedrawSeconds || now < gDatabase.backupProgressShownAt) {
        const QString text = txGetText(431, 1);
        display.showProgress(percent, text + QString::number(percent) + QLatin1Char('%'));
        suShowProgress(0.9 * percent, text);
        mainWindowLink().setTitle(
            QStringLiteral("Optimization, Complete: ") + QString::number(percent) + QLatin1Char('%'));
        gDatabase.backupProgressShownAt = now;
    }
    // Outside the redraw limit, so a stop request is not delayed by it.
    if (const std::optional<int32_t> asked = display.stopControl())
        control = *asked;
}

} // namespace korva
