/*
 * Turns script parameters into a message box or an opened target, and answers the script with a
 * text. The box path maps a three-letter kind to button flags and the pressed button back to a
 * word. The opening path first sorts the target: what resolves to an executable needs the user's
 * grant and is started detached, while the rest goes to the desktop's opener.
 */
#include "actions/commands/ProgramCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/commands/CommandWindowsLink.h"
#include "actions/commands/ProgramGrant.h"
#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

namespace korva {

namespace {

// The buttons and icon of each kind of box; any other kind shows OK without an icon.
int32_t showButtons(const QString& kind)
{
    // Keys are matched exactly, so "ok " needs its trailing blank to get the information icon.
    static const QHash<QString, int32_t> kinds{
        {QString(), MsgBoxOkOnly | MsgBoxInformation},
        {QStringLiteral("ok "), MsgBoxOkOnly | MsgBoxInformation},
        {QStringLiteral("okc"), MsgBoxOkCancel | MsgBoxQuestion},
        {QStringLiteral("occ"), MsgBoxOkCancel | MsgBoxCritical},
        {QStringLiteral("ync"), MsgBoxYesNoCancel | MsgBoxQuestion},
        {QStringLiteral("ycc"), MsgBoxYesNoCancel | MsgBoxCritical},
        {QStringLiteral("cri"), MsgBoxOkOnly | MsgBoxCritical},
        {QStringLiteral("exc"), MsgBoxOkOnly | MsgBoxExclamation},
        {QStringLiteral("ari"), MsgBoxAbortRetryIgnore | MsgBoxQuestion},
        {QStringLiteral("arc"), MsgBoxAbortRetryIgnore | MsgBoxCritical},
    };
    return kinds.value(kind, MsgBoxOkOnly);
}

QString answerText(int32_t answer)
{
    static const QHash<int32_t, QString> texts{{AnswerOk, QStringLiteral("ok")}, {AnswerYes, QStringLiteral("yes")},
        {AnswerNo, QStringLiteral("no")}, {AnswerCancel, QStringLiteral("cancel")},
        {AnswerIgnore, QStringLiteral("ignore")}, {AnswerAbort, QStringLiteral("abort")},
        {AnswerRetry, QStringLiteral("retry")}};
    return texts.value(answer, QStringLiteral("0"));
}

// The program the target names: an executable file, or a bare name found on the search path;
// "" for a document, folder or address.
QString programOf(const QString& target)
{
    const QFileInfo file(target);
    if (file.isFile())
        return file.isExecutable() ? file.absoluteFilePath() : QString();
    // Only a bare name goes on to the search path: an existing folder, a missing "docs/a.txt" or a
    // "mailto:" address ends here as no program.
    if (file.exists() || target.contains(QLatin1Char('/')) || target.contains(QLatin1Char(':')))
        return {};
    return QStandardPaths::findExecutable(target);
}

} // namespace

QString actShow(ActionContext& c)
{
    commandWindowsLink().flushFormUpdates();
    const int32_t buttons = showButtons(c.sub(2));
    return answerText(suMsgBox(c.expanded(0), buttons, c.Action.P[1], true));
}

QString actExecute(ActionContext& c)
{
    const QString target = c.expanded(0);
    const QString arguments = c.expanded(1);
    const QString program = programOf(target);
    // A refused grant stops the condition before the start, so nothing runs and no message
    // follows; the box below appears only when a permitted program fails to start.
    if (program.isEmpty())
        suOpenInDesktop(target);
    else if (askProgramGrant(program) && !QProcess::startDetached(program, QProcess::splitCommand(arguments)))
        suMsgBox(glFillPlaceholder(txGetText(524, 0), program), MsgBoxExclamation);
    return QStringLiteral("0");
}

} // namespace korva
