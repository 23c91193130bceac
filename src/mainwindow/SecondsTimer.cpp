#include "mainwindow/SecondsTimer.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/TextHelpers.h"
#include "common/WinFiles.h"
#include "dialogs/DialogsState.h"
#include "dialogs/MonitorNotify.h"
#include "exchange/ImportState.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementKinds.h"
#include "store/EngineStream.h"
#include "store/FileElements.h"

#include <QFileInfo>

namespace korva {

namespace {

constexpr int16_t monitorHeartbeat = 77;
constexpr int rightWatchAttachments = 48;

struct SecondsTimerState {
    std::function<QDateTime()> clock;
};

SecondsTimerState& timerState()
{
    static SecondsTimerState s;
    return s;
}

QDateTime tickNow()
{
    return timerState().clock ? timerState().clock() : QDateTime::currentDateTime();
}

} // namespace

void setSecondsTimerClock(std::function<QDateTime()> clock)
{
    timerState().clock = std::move(clock);
}

void resetSecondsTimer()
{
    timerState() = SecondsTimerState {};
    resetAutoBackup();
}

void watchOpenedFiles()
{
    for (int slot = 0; slot < gDatabase.openedFileCount; ++slot) {
        OpenedFile& entry = gDatabase.openedFiles[size_t(slot)];
        // The element id means something only in the database the file came from.
        if (entry.DbPath != gDatabase.head.FilePath || !QFileInfo::exists(entry.Path))
            continue;
        FileTimeParts parts;
        winGetFileTimeParts(entry.Path, parts);
        if (parts.Hour == entry.FileTime.Hour && parts.Minute == entry.FileTime.Minute
            && parts.Second == entry.FileTime.Second)
            continue;
        // Remembered before asking: the question lets other ticks run, and one write is asked once.
        entry.FileTime = parts;
        const QString path = entry.Path;
        int32_t elementId = entry.ElementId;
        if (!neIsFileElement(elementId) || !glCanReadFile(path))
            continue;
        const QString database = entry.DbPath;
        const bool store = suMsgBox(glFillPlaceholder(txGetText(1118, 0), path), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes;
        // The question let other work run: the element id stands only in the database it came from.
        if (gDbClosed != 0 || gDatabase.head.FilePath != database)
            return;
        if (store && !neFileElementOp(2, path, elementId, true))
            suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
    }
}

void secondsTimerTick()
{
    if (gDialogsState.designerOpen)
        return;
    suNotifyMonitor(monitorHeartbeat, QStringLiteral("Ok"));
    if (gDbClosed != 0 || gImportSourceOpen || gProgram.progressShown)
        return;
    (void)runAutoBackup(tickNow()); // a copy not made is logged and shown among the notifications
    suStatusMessageTick();
    if (!suHasRight(rightWatchAttachments))
        return;
    watchOpenedFiles();
}

} // namespace korva
