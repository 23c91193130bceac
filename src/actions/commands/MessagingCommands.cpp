/*
 * Implements the commands that reach beyond the running script: the functions expand the
 * parameters that may hold formulas, pass them to the network, parser or script routines and
 * answer a text. Both FTP commands get their account from ftpAccount and contact no server without
 * one. gNetMode steers messages and sharing: 0 is working alone, 1 serving the database and 2
 * being a client of it.
 */
#include "actions/commands/MessagingCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionSecrets.h"
#include "actions/TextFormulaVars.h"
#include "actions/VBScriptBridge.h"
#include "actions/commands/CommandWindowsLink.h"
#include "actions/commands/FileSets.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "net/DbChangeSend.h"
#include "net/FtpTransfer.h"
#include "net/NetStop.h"
#include "net/ShareRequests.h"
#include "net/ShareServer.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/Parsers.h"
#include "store/RecordData.h"

#include <optional>

namespace korva {

namespace {

const QString done = QStringLiteral("0");

struct FtpAccount {
    QString location;
    QString login;
    QString password;
};

// The location (P1) and the login and password of P2, split at its first ":" before either
// half is expanded, so that a password may hold ":" itself; a password kept in the keyring is
// read from there (or asked for). Nothing, and a script error, when P2 holds no ":".
std::optional<FtpAccount> ftpAccount(ActionContext& c)
{
    // For "user:x:y" the first colon is at 4, so the login is "user" and the password "x:y".
    const qsizetype colon = c.Action.P[1].indexOf(u':');
    if (colon < 0) {
        pvLogScriptError(QStringLiteral("FTP error. Login or User Name not specified"));
        return std::nullopt;
    }
    const auto expand = [&c](const QString& text) { return trimBlanks(ieExpandTextFormula(text, c.Record, c.Vars)); };
    FtpAccount account { c.expandedTrimmed(0), expand(c.Action.P[1].left(colon)), QString() };
    // The order matters: the login and location must be expanded first, as they name the account
    // in this text, and the password is read only afterwards, because this call may put it into
    // P2.
    pvFillActionSecret(c.Action, glFillPlaceholder(txGetText(6622, 1), QString(account.login + u'@' + account.location)));
    account.password = expand(c.Action.P[1].mid(colon + 1));
    return account;
}

} // namespace

QString actNotify(ActionContext& c)
{
    commandWindowsLink().addNotification(
        c.expanded(0), QStringLiteral("script"), c.expanded(1), c.expanded(2), false);
    return done;
}

QString actVBScript(ActionContext& c)
{
    return pvRunVBScript(c.expanded(0), c.Vars, c.Record);
}

QString actRegExp(ActionContext& c)
{
    // A pattern that is not valid gives the same empty answer as a text without a match.
    if (!pvRegexPatternValid(c.Action.P[1]))
        return {};
    return txRegexMatch(c.expanded(0), c.Action.P[1]);
}

QString actParse(ActionContext& c)
{
    const int32_t parserId = repRoundToLong(c.number(0));
    int32_t index = ieParserFind(parserId);
    // A negative index means that the database lacks the parser. The user's choice is an id, with
    // 0 for none, so it has to be looked up again to get an index.
    if (index < 0) {
        const int32_t chosen = ieParserChoose(-1, -1, txGetText(3755, 1));
        index = chosen != 0 ? ieParserFind(chosen) : -1;
    }
    if (index >= 0) {
        // The parser runs on a copy of its text, which leaves the database's own entry untouched.
        QString parser = gDatabase.head.Parsers[size_t(index)];
        (void)ieParserRun(c.Vars, gDatabase.curRecord, parser); // the parsed values are the answer; nothing was parsed leaves them as they were
    }
    return done;
}

QString actNetMsg(ActionContext& c)
{
    // Character 8 separates the fields, in the order kind, text, mode word, recipients.
    const QChar field(8);
    const QString payload = QStringLiteral("msg") + field + c.expanded(0) + field + c.Action.P[1] + field + c.expanded(2);
    // The server sends straight to the others, while a client passes the message to the server. In
    // mode 0 neither branch runs.
    if (gNetMode == 1)
        netSendToOthers(0, QStringLiteral("DBCH"), payload);
    else if (gNetMode == 2)
        netSendToServer(QStringLiteral("DBCH"), payload);
    return done;
}

QString actFtpUpload(ActionContext& c)
{
    const std::optional<FtpAccount> account = ftpAccount(c);
    if (!account)
        return done;
    int16_t count = 0;
    QStringList files;
    ieCollectFileSet(c.Action.P[2], c.Record, count, files, c.Vars);
    // Starts at 0, so an upload that counts no file answers "0".
    int32_t uploaded = 0;
    ftpUploadFiles(account->location, account->login, account->password, files, uploaded);
    return QString::number(uploaded);
}

QString actFtpDelete(ActionContext& c)
{
    const std::optional<FtpAccount> account = ftpAccount(c);
    if (!account)
        return done;
    ftpDeleteFile(account->location, account->login, account->password, c.expandedTrimmed(2));
    return done;
}

QString actShare(ActionContext& c)
{
    // A program that already serves or is a client keeps its state.
    if (gNetMode != 0)
        return done;
    int32_t port = repRoundToLong(c.number(0));
    if (port == 0)
        port = defaultSharingPort;
    netShareStart(port);
    // The mode is read again because it shows whether the start succeeded.
    return gNetMode == 1 ? QStringLiteral("1") : done;
}

QString actDeshare(ActionContext&)
{
    netStop();
    return done;
}

} // namespace korva
