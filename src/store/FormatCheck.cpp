#include "store/FormatCheck.h"

#include "base/AskUserLink.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/EngineStream.h"
#include "store/RecordData.h"
#include "store/ScriptLink.h"
#include "store/SessionLink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
namespace korva {

namespace {

constexpr int32_t oldestUpgradable = 101;
constexpr int32_t lastRulesUpgrade = 116; // up to here the rules are converted first
constexpr double progressInterval = 0.3;  // seconds between two redraws of the progress

struct HeadBytes {
    int32_t b0 = 0, b1 = 0, kind = 0, format = 0;
};

HeadBytes readHeadBytes()
{
    HeadBytes h;
    engine::ffReadHeadBytes(h.b0, h.b1, h.kind, h.format);
    return h;
}

void setMainCaption(const QString& caption)
{
    mainWindowLink().setTitle(caption);
}

// The path with "-prev_ver" before the extension of its file name (appended without one).
QString previousVersionPath(const QString& path)
{
    return glFileDir(path) + glInsertBeforeExt(glFileName(path), QStringLiteral("-prev_ver"));
}

// Copies the open file beside itself through the "backup" command; true when the copy was made
// now. An earlier copy that the user chose to keep is no copy of the file as it is.
bool makePreviousVersionCopy(const QString& path)
{
    const QString target = previousVersionPath(path);
    const QFileInfo before(target);
    const QDateTime earlier = before.exists() ? before.lastModified() : QDateTime();
    const qint64 earlierSize = before.size();
    scriptLink().backupDatabase(target);
    const QFileInfo after(target);
    return after.isFile() && (!earlier.isValid() || after.lastModified() != earlier || after.size() != earlierSize);
}

// The file in the older engine layout is renamed (last character replaced by "o") and
// converted into a new file at its old path. False when it could not be; the file is then
// back under its own name and closed.
bool convertOlderLayout(QString& path)
{
    engine::ffClose();
    gDatabase.engineFileOpen = 0;
    const QString oldPath = path;
    const QString renamed = path.left(path.size() - 1) + QLatin1Char('o');
    if (QFileInfo::exists(renamed) || !QFile::rename(oldPath, renamed)) {
        suMsgBox(glFillPlaceholder(txGetText(6050, 1), renamed), MsgBoxExclamation);
        return false;
    }
    sessionLink().hideWelcomeWindow();
    QString source = renamed;
    f2Open(source);
    int32_t result = engine::CopyResult::Failed;
    gDatabase.formatProgressShownAt = 0;
    engine::ffConvertToV9(path, neConvertProgress, result);
    engine::ffClose();
    if (result != engine::CopyResult::Complete) {
        suShowProgress(200, QString());
        suMsgBox(txGetText(6050, 2) + QLatin1Char(' ') + engine::lastError(), MsgBoxExclamation);
        QFile::rename(renamed, oldPath);
        path = oldPath;
        return false;
    }
    f2OpenDb(path);
    suShowProgress(200, QString());
    setMainCaption(QStringLiteral("Conversion complete"));
    askUserLink().showMessage(txGetText(6050, 0) + renamed, MsgBoxOkOnly | MsgBoxInformation, {});
    return true;
}

} // namespace

int16_t neCheckFormat(bool importMode, QString& path)
{
    gDatabase.oldFormatSeen = false;
    gDatabase.rulesUpgradePending = false;
    int16_t answer = -1;
    bool convertedNow = false;
    switch (gDatabase.engineOpenStatus) {
    case engine::OpenStatus::CannotOpen:
        suMsgBox(QStringLiteral("Cant open the file"));
        break;
    case engine::OpenStatus::InUse:
        // The lock names no holder: the user hears that another copy has the file open.
        suMsgBox(glFillPlaceholder(txGetText(6620, 0), QDir::toNativeSeparators(path)), MsgBoxExclamation);
        break;
    case engine::OpenStatus::UnknownFormat:
        suMsgBox(QStringLiteral("File has unknown format"));
        engine::ffClose();
        gDatabase.engineFileOpen = 0;
        break;
    case engine::OpenStatus::OlderLayout:
        if (suMsgBox(txGetText(501, 0), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes) {
            if (!convertOlderLayout(path))
                return -1;
            answer = 1;
            convertedNow = true;
        }
        break;
    case engine::OpenStatus::NotClosed:
        askUserLink().showMessage(QStringLiteral("Warning! File was not closed sucess."), MsgBoxOkOnly, {});
        break;
    default:
        break;
    }

    const HeadBytes head = readHeadBytes();
    if (head.b0 != headByteMarker1 || head.b1 != headByteMarker2)
        return answer;
    if (importMode) {
        if (head.format == formatNumberCurrent)
            return 1;
        gDatabase.oldFormatSeen = true;
        return 0;
    }
    if (head.format == formatNumberCurrent)
        return 1;
    if (head.format < oldestUpgradable || head.format > formatNumberCurrent) {
        suMsgBox(txGetText(1068, 2), MsgBoxExclamation);
        return answer;
    }

    const bool convertSwitch = sessionLink().commandLineHas(QStringLiteral("-convert "));
    const bool agreed = convertSwitch || convertedNow
        || suMsgBox(txGetText(501, 0), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes;
    // Without its copy an upgrade could not be undone: no copy, no upgrade.
    if (!agreed || (!convertSwitch && !convertedNow && !makePreviousVersionCopy(path))) {
        f2CloseDb();
        return -1;
    }
    if (head.format > lastRulesUpgrade)
        neUpgradeFormatNumber();
    else
        gDatabase.rulesUpgradePending = true;
    return 1;
}

void neUpgradeFormatNumber()
{
    const HeadBytes head = readHeadBytes();
    engine::ffWriteHeadBytes(headByteMarker1, headByteMarker2, head.kind, formatNumberCurrent);
}

void neConvertProgress(int32_t& control, int32_t& percent)
{
    Q_UNUSED(control);
    const double now = secondsSinceMidnight();
    // Past midnight the clock starts again; that counts as time passed.
    if (now >= gDatabase.formatProgressShownAt && now - gDatabase.formatProgressShownAt <= progressInterval)
        return;
    suShowProgress(percent, QStringLiteral("Conversion"));
    setMainCaption(QStringLiteral("Conversion: ") + QString::number(percent) + QStringLiteral("% Complete. Please wait."));
    gDatabase.formatProgressShownAt = now;
}

} // namespace korva
