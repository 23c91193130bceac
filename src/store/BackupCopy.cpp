#include "store/BackupCopy.h"

#include "common/Paths.h"
#include "mainwindow/MainForm.h"
#include "net/NetMode.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "shell/LanguageTexts.h"
#include "shell/Progress.h"
#include "store/Database.h"
#include "store/DbHead.h"

#include <QFile>
#include <QTime>

namespace korva {

namespace {

constexpr double optimizeRedrawSeconds = 0.3;

double secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

} // namespace

QString neBackupCopyName(const QString& dbPath)
{
    const QString folder = glFileDir(dbPath);
    const QString name = glFileName(dbPath);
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
    neDeleteBackupCopy();
    suShowProgress(0, txGetText(815, 1));
    const QString target = neBackupCopyName(gDbPath);
    int32_t result = 0;
    engine::ffProMakeCopy(target, &neBackupProgress, result);
    if (result == engine::CopyResult::Complete)
        gBackupCopyPath = target;
    suShowProgress(200, QString());
}

void neDeleteBackupCopy()
{
    if (gBackupCopyPath.isEmpty())
        return;
    QFile::remove(gBackupCopyPath);
    gBackupCopyPath.clear();
}

void neBackupProgress(int32_t&, int32_t& percent) { suShowProgress(percent, txGetText(815, 1)); }

void neOptimizeProgress(int32_t& control, int32_t& percent, const OptimizeControls& window)
{
    const double now = secondsSinceMidnight();
    if (now - gDatabase.backupProgressShownAt > optimizeRedrawSeconds || now < gDatabase.backupProgressShownAt) {
        if (window.StatInfo) {
            ui::PictureBox& box = *window.StatInfo;
            const double width = box.ScaleWidth() * percent / 100.0;
            box.Line(box.ScaleLeft(), box.ScaleTop(), box.ScaleLeft() + width, box.ScaleTop() + box.ScaleHeight(),
                ui::rgb(100, 100, 255), ui::LineKind::FilledBox);
        }
        const QString text = txGetText(431, 1);
        if (window.StatLab2)
            window.StatLab2->setCaption(text + QString::number(percent) + QLatin1Char('%'));
        suShowProgress(0.9 * percent, text);
        if (MainForm* main = MainForm::loaded())
            main->setCaption(QStringLiteral("Optimization, Complete: ") + QString::number(percent) + QLatin1Char('%'));
        gDatabase.backupProgressShownAt = now;
    }
    if (window.StatButt2)
        control = window.StatButt2->Tag().trimmed().toInt();
}

} // namespace korva
