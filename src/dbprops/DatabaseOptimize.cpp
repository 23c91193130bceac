#include "dbprops/DatabaseOptimize.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/TextHelpers.h"
#include "folderview/MainCaption.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Application.h"
#include "platform/winapi/WinApi.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/DefragProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace korva {

namespace {

constexpr int32_t keptNameNumbers = 10000;

void tellOptimizeResult(int16_t group, int16_t item, const QString& detail = {})
{
    QString text = txGetText(group, item);
    if (!detail.isEmpty())
        text = glFillPlaceholder(text, detail);
    suMsgBox(text, MsgBoxOkOnly | MsgBoxExclamation);
}

// The engine's work and the replacement; the database is open at its path again at the end.
OptimizeOutcome compactAndReplace(const OptimizeDisplay* display)
{
    const QString path = gDatabase.head.FilePath;
    // Beside the database, so that the copy takes its place by a rename on one file system.
    const QString copy = path + QStringLiteral("-opt.dat");
    int32_t result = engine::CopyResult::Failed;
    {
        const DefragDisplayScope scope(display);
        ui::DoEvents();
        engine::ffProDefragment2(copy, &neDefragProgress, result);
        ui::DoEvents();
    }
    if (result == engine::CopyResult::Stopped) {
        tellOptimizeResult(431, 2);
        return OptimizeOutcome::Stopped;
    }
    QString why = result == engine::CopyResult::Complete ? engine::ffProCheckFile(copy) : engine::lastError();
    if (why.isEmpty() && !engine::replaceWithCompactCopy(copy, keptBeforeOptimizeName(path)))
        why = engine::lastError();
    if (why.isEmpty())
        return OptimizeOutcome::Optimized;
    QFile::remove(copy);
    if (result == engine::CopyResult::Complete)
        tellOptimizeResult(611, 3, copy + u' ' + path + QStringLiteral(": ") + why);
    else
        tellOptimizeResult(431, 3, why);
    return OptimizeOutcome::Failed;
}

} // namespace

QString keptBeforeOptimizeName(const QString& dbPath)
{
    const QString stem = dbPath + QStringLiteral("-before_opt");
    const int32_t start = QRandomGenerator::global()->bounded(keptNameNumbers);
    for (int32_t step = 0; step < keptNameNumbers; ++step) {
        const QString name = stem + QString::number((start + step) % keptNameNumbers);
        if (!QFileInfo::exists(name))
            return name;
    }
    // Every number is taken: the drawn one is replaced, as it always was.
    return stem + QString::number(start);
}

OptimizeOutcome optimizeDatabase(bool skipCompleteMsg, const OptimizeDisplay* display,
    const std::function<void(bool)>& busy)
{
    int64_t size = 0;
    engine::ffProGetFileSize(size);
    // The copy is written beside the database: its volume must hold a second file of its size.
    const int64_t free = winapi::freeDiskSpace(QFileInfo(gDatabase.head.FilePath).absolutePath());
    if (free >= 0 && free < size) {
        tellOptimizeResult(431, 4);
        return OptimizeOutcome::NoSpace;
    }
    if (busy)
        busy(true);
    const OptimizeOutcome outcome = compactAndReplace(display);
    if (outcome == OptimizeOutcome::Optimized && !skipCompleteMsg)
        tellOptimizeResult(432, 0);
    if (busy)
        busy(false);
    frSetCaption();
    suShowProgress(200, QString());
    return outcome;
}

} // namespace korva
