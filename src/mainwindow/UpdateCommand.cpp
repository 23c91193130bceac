#include "mainwindow/UpdateCommand.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/FileDialogs.h"
#include "exchange/SourceDatabase.h"
#include "folderview/MainCaption.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/UserRights.h"
#include "wizard/UpdateReplay.h"

#include <optional>

namespace korva {

namespace {

// The recorded answers listed in the confirmation: enough to see what the update brings.
constexpr int32_t summaryLines = 25;

const QString versionKey = QStringLiteral("update_ver");

// The head of the update file, read in one switch to it and back. Nothing when it cannot be
// opened (the switch has said why).
std::optional<QString> updateFileHead(const QString& path)
{
    if (!ieSourceDbOpen(path))
        return std::nullopt;
    const QString head = gDbHead.Params;
    ieSourceDbClose();
    return head;
}

// What the update will do: its first recorded steps and answers.
QString updateSummary()
{
    QString summary = txGetText(2861, 1) + ieAnswersListing(summaryLines);
    if (gProgram.answerCount > summaryLines)
        summary += QStringLiteral("\r\n")
            + glFillPlaceholder(txGetText(2861, 2), gProgram.answerCount - summaryLines);
    return summary;
}

// The update's checks and the user's consent; the answers are loaded when it may run.
bool updateAccepted(const QString& head, const QString& current)
{
    if (ParGetNum(head, QStringLiteral("update_is")) != 1
        || !ieAnswersFromText(ParGet(head, QStringLiteral("update_content")))) {
        suMsgBox(txGetText(2858, 0), MsgBoxExclamation);
        return false;
    }
    const QString required = ParGet(head, QStringLiteral("update_from_ver_val"));
    if (ParGetNum(head, QStringLiteral("update_from_ver")) == 1 && required != current) {
        suMsgBox(glFillPlaceholder(txGetText(2858, 1), required) + QLatin1Char(' ') + current, MsgBoxExclamation);
        return false;
    }
    // Updates bring scripts, timers and toolbar buttons into the database: the user sees the
    // recorded steps before agreeing.
    const QString question = glFillPlaceholder(txGetText(2858, 2), ParGet(head, QStringLiteral("update_title")))
        + QStringLiteral("\r\n\r\n") + updateSummary();
    return suMsgBox(question, MsgBoxYesNoCancel | MsgBoxQuestion) == AnswerYes;
}

} // namespace

void applyUpdateFile()
{
    if (!neIsAdmin(true) || !netRequireLocal(false))
        return;
    const QString path = suOpenFileDialog(gProgram.dbFileFilter, txGetText(2855, 2), false, QString());
    if (path == QLatin1String("cancel") || path.isEmpty())
        return;
    const QString current = ParGet(gDbHead.Params, versionKey);
    const std::optional<QString> head = updateFileHead(path);
    if (head && updateAccepted(*head, current)) {
        const std::optional<QString> target = ParGetNum(*head, QStringLiteral("update_to_ver")) == 1
            ? std::optional<QString>(ParGet(*head, QStringLiteral("update_to_ver_val")))
            : std::nullopt;
        const UpdateReplay replay = wizReplayUpdate(path);
        if (replay.complete) {
            suMsgBox(glFillPlaceholder(txGetText(2859, 0), replay.steps), MsgBoxInformation);
            if (target) {
                ParSet(gDbHead.Params, versionKey, *target);
                if (neSaveHeadOrTell())
                    suMsgBox(glFillPlaceholder(txGetText(2859, 1), *target), MsgBoxInformation);
            }
        }
    }
    frSetCaption();
}

void MainForm::mnuUpdate_Click()
{
    applyUpdateFile();
}

} // namespace korva
