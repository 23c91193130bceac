// The passwords of script action lines (FTP, an outside database's connect text, a database a
// script opens) kept in the desktop keyring the test run starts: a line saved from the action
// dialog keeps only a reference, an older file's clear passwords move there when it opens, and
// its lines still run with them.
#include "store/RecordsFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionSecrets.h"
#include "actions/ActionsState.h"
#include "actions/ExtDbConnection.h"
#include "actions/FileSetDescription.h"
#include "actions/StoredScript.h"
#include "actions/commands/CommandRun.h"
#include "actionwindows/SelectActForm.h"
#include "common/ParamString.h"
#include "dialogs/ActionLineEdit.h"
#include "exchange/ScriptSecrets.h"
#include "exchange/extdata/OutsideServers.h"
#include "net/SettingSecrets.h"
#include "net/webftp/LocalFtpServer.h"
#include "platform/keyring/Keyring.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/FolderInfo.h"
#include "store/HeadStream.h"
#include "store/SessionLink.h"
#include "store/Timers.h"
#include "support/ActionLineText.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"
#include "support/ScriptTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

namespace driver = ui::testing;

const QString ftpPassword = QStringLiteral("S3cr3t-pw"); // LocalFtpServer's
const QString pgPassword = QStringLiteral("Pg-s3cret-7");
const QString openPassword = QStringLiteral("0pen-s3cret");

ActionLine actionOf(const char* code, std::initializer_list<QString> params)
{
    return actionLine(QString::fromLatin1(code), params);
}

QString line(const char* code, std::initializer_list<QString> params)
{
    return pvBuildActionLine(actionOf(code, params));
}

QString script(const QStringList& lines)
{
    std::vector<ScriptLine> parsed;
    for (const QString& text : lines)
        parsed.push_back({ ScriptLineKind::Action, text, QString() });
    return line("script", { pvBuildScript(int32_t(parsed.size()), parsed) });
}

std::vector<ScriptLine> linesOf(const QString& value)
{
    std::vector<ScriptLine> lines;
    EXPECT_TRUE(pvParseScript(pvParseActionLine(value).P[0], lines));
    return lines;
}

// What the keyring holds under a line's reference.
keyring::Answer inKeyring(const ActionLine& a)
{
    return keyring::readSecret(QStringLiteral("korva"), QStringLiteral("script_password ") + a.P[3]);
}

class ScriptSecrets : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        pvLoadActionCommands();
        gSelectActForm().CancelButt->setTag(QString());
    }

    void TearDown() override
    {
        extDbClose();
        forgetSessionSecrets();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        RecordsFixture::TearDown();
    }

    // The passwords the database file holds in its scripts, read as a copy of the program
    // reads them that moves nothing on opening: the timers' scripts (nested ones included), the
    // user toolbar and the main folder's script. The database is closed before and after.
    QStringList inTheFile()
    {
        SessionLink& installed = sessionLink();
        SessionLink plain;
        setSessionLink(&plain);
        const bool opened = neOpenDb(path, true);
        setSessionLink(&installed);
        EXPECT_TRUE(opened);
        QString texts;
        for (const TimerDef& timer : gDatabase.timers)
            texts += scriptTexts(timer.Script);
        texts += scriptTexts(gDatabase.head.UserToolbar.Buttons[0].Actions);
        FolderInfo main;
        neLoadRoot(mainFolderId, main, true);
        texts += scriptTexts(ParGet(main.Params, QStringLiteral("root_script")));
        EXPECT_TRUE(neCloseDb());
        QStringList found;
        for (const QString& secret : { ftpPassword, pgPassword, openPassword })
            if (texts.contains(secret))
                found << secret;
        return found;
    }

    // Runs the action as a script would.
    QString run(const QString& text) { return pvRunActionLine(text, record, nullptr, vars, false, false); }

    RecordData record;
    VarStore vars;
};

TEST_F(ScriptSecrets, EachActionsPasswordGoesToTheKeyringAndItsLineKeepsAReference)
{
    const struct {
        ActionLine clear;
        QString secret;
    } cases[] = {
        { actionOf("ftp_up",
              { QStringLiteral("ftp://h/d"), QStringLiteral("user:") + ftpPassword,
                  QStringLiteral("files") }),
            ftpPassword },
        { actionOf("ftp_del",
              { QStringLiteral("ftp://h/d"), QStringLiteral("user:pa:ss"), QStringLiteral("a.*") }),
            QStringLiteral("pa:ss") },
        { actionOf("opendb", { QStringLiteral("/db/other.korva"), QStringLiteral("ann"), openPassword }),
            openPassword },
        { actionOf("export_start",
              { QStringLiteral("pgsql;host=h;user=korva;password=") + pgPassword
                      + QStringLiteral(";dbname=d"),
                  QStringLiteral("t") }),
            pgPassword },
        { actionOf("export_start", { QStringLiteral("DSN=stock;UID=ann;PWD={a;b}"), QString() }),
            QStringLiteral("{a;b}") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(pvBuildActionLine(c.clear).toStdString());
        ActionLine kept = c.clear;
        ASSERT_TRUE(pvKeepActionSecret(kept));
        EXPECT_FALSE(pvBuildActionLine(kept).contains(c.secret)) << "the stored line";
        EXPECT_EQ(pvActionClearSecret(kept), QString());
        EXPECT_EQ(inKeyring(kept).secret, c.secret);

        // Run in another session, the line reads it from the keyring and is as it was.
        forgetSessionSecrets();
        ActionLine running = kept;
        pvFillActionSecret(running, QStringLiteral("nobody is asked"));
        running.P[3].clear();
        EXPECT_EQ(pvBuildActionLine(running), pvBuildActionLine(c.clear));

        // The dialog shows it; unchanged it keeps its reference, changed it gets one of its own
        // (a copy of the line keeps the old one), emptied it has none.
        ActionLine shownLine = kept;
        const QString shown = pvShowActionSecret(shownLine);
        EXPECT_EQ(shown, c.secret);
        EXPECT_TRUE(pvKeepActionSecret(shownLine, shown));
        EXPECT_EQ(pvBuildActionLine(shownLine), pvBuildActionLine(kept));
        pvShowActionSecret(shownLine);
        ActionLine changed = shownLine;
        changed.P = c.clear.P;
        changed.P[3] = kept.P[3];
        if (changed.Code == QLatin1String("opendb"))
            changed.P[2] = QStringLiteral("other");
        else if (changed.Code == QLatin1String("export_start"))
            changed.P[0].replace(c.secret, QStringLiteral("other"));
        else
            changed.P[1] = QStringLiteral("user:other");
        EXPECT_TRUE(pvKeepActionSecret(changed, shown));
        EXPECT_NE(changed.P[3], kept.P[3]);
        EXPECT_EQ(inKeyring(changed).secret, QStringLiteral("other"));
        EXPECT_EQ(inKeyring(kept).secret, c.secret);
        ActionLine emptied = kept;
        EXPECT_TRUE(pvKeepActionSecret(emptied, shown));
        EXPECT_EQ(emptied.P[3], QString());
    }

    // A line of an older file runs with its password in place; actions without one are left alone.
    ActionLine older = cases[0].clear;
    pvFillActionSecret(older, QStringLiteral("nobody is asked"));
    EXPECT_EQ(pvBuildActionLine(older), pvBuildActionLine(cases[0].clear));
    ActionLine other = actionOf("show", { QStringLiteral("password=x") });
    EXPECT_FALSE(pvKeepActionSecret(other));
}

TEST_F(ScriptSecrets, ALineSavedFromTheActionDialogHoldsNoPasswordInTheFileAndShowsItAgain)
{
    const auto editInDialog = [](const QString& text, const std::function<void(SelectActForm&)>& act) {
        driver::answerNextModal([act](QWidget* window) {
            auto* form = qobject_cast<SelectActForm*>(window);
            ASSERT_NE(form, nullptr);
            act(*form);
            driver::click(form->OkButt);
        });
        return suEditActionLine(text, gActionsState.actionEditVarNames, QString());
    };
    const QString ftp
        = editInDialog(line("ftp_up", { QStringLiteral("ftp://h/d"), QString(), QStringLiteral("files") }),
            [](SelectActForm& f) { driver::type(f.ParText(1), QStringLiteral("user:") + ftpPassword); });
    const QString outside = editInDialog(line("export_start", {}), [](SelectActForm& f) {
        answerInputBox(QStringLiteral("pgsql;host=h;user=korva;password=") + pgPassword);
        driver::click(f.parButt(0));
    });
    EXPECT_FALSE(ftp.contains(ftpPassword)) << ftp;
    EXPECT_FALSE(outside.contains(pgPassword)) << outside;

    gDatabase.timers.push_back(
        { 1, QStringLiteral("Upload"), 0, QString(), script({ ftp, outside }), QString() });
    gDatabase.timerCount = 1;
    ASSERT_TRUE(neSaveHead(gDbHead));
    ASSERT_TRUE(neCloseDb());
    EXPECT_EQ(inTheFile(), QStringList());

    // Opened again, the dialog shows the password kept for the line, and OK keeps the line.
    ASSERT_TRUE(neOpenDb(path, true));
    forgetSessionSecrets();
    QString shownFtp;
    EXPECT_EQ(editInDialog(ftp, [&shownFtp](SelectActForm& f) { shownFtp = f.ParText(1)->Text(); }), ftp);
    EXPECT_EQ(shownFtp, QStringLiteral("user:") + ftpPassword);
}

TEST_F(ScriptSecrets, AnOlderFilesClearPasswordsMoveWhenItOpensAndItsLinesStillRunWithThem)
{
    LocalFtpServer ftp;
    ASSERT_TRUE(ftp.started());
    QTemporaryDir work;
    PostgresServer postgres;
    ASSERT_TRUE(postgres.start(work.path(), pgPassword)) << postgres.whyNot().toStdString();
    QFile upload(work.filePath(QStringLiteral("stock.txt")));
    ASSERT_TRUE(upload.open(QIODevice::WriteOnly));
    upload.write("stock");
    upload.close();
    const QString sep = fileSetFieldSeparator();
    const QString fileSet = u'-' + sep + QStringLiteral("file") + sep + work.path() + QStringLiteral("/*")
        + sep + QStringLiteral("*.txt");
    const QString connect = postgres.connectString() + QStringLiteral(";password=") + pgPassword;

    // The file as an older version wrote it: passwords in place, in a timer's script and a
    // script nested in it, a toolbar button and the main folder's script.
    const QString nested = script({ line("export_start", { connect, QString() }) });
    gDatabase.timers.push_back({ 1, QStringLiteral("Nightly"), 0, QString(),
        script({ line("ftp_up", { ftp.location(QString()), QStringLiteral("user:") + ftpPassword, fileSet }),
            nested }),
        QString() });
    gDatabase.timerCount = 1;
    ToolbarButton button;
    button.Caption = QStringLiteral("Other database");
    button.Actions
        = line("opendb", { QStringLiteral("/db/other.korva"), QStringLiteral("ann"), openPassword });
    gDatabase.head.UserToolbar.Buttons[0] = button;
    gDatabase.head.UserToolbar.ButtonCount = 1;
    FolderInfo main;
    neLoadRoot(mainFolderId, main, true);
    ParSet(main.Params, QStringLiteral("root_script"),
        line("ftp_del",
            { ftp.location(QString()), QStringLiteral("user:") + ftpPassword, QStringLiteral("old.txt") }));
    ASSERT_TRUE(neSaveRoot(mainFolderId, main, true));
    ASSERT_TRUE(neSaveHead(gDbHead));
    ASSERT_TRUE(neCloseDb());
    EXPECT_EQ(inTheFile(), (QStringList { ftpPassword, pgPassword, openPassword }))
        << "in the clear to begin with";

    // Opened, the file loses them.
    ASSERT_TRUE(neOpenDb(path, true));
    EXPECT_FALSE(ieMoveClearScriptPasswords()) << "moved when it opened";
    ASSERT_TRUE(neCloseDb());
    EXPECT_EQ(inTheFile(), QStringList());
    // Nor do the file's bytes keep the old text of the places that store a line as it reads
    // (the toolbar button, the folder's script).
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    raw.close();
    EXPECT_FALSE(bytes.contains(openPassword.toUtf8()));
    EXPECT_FALSE(bytes.contains(ftpPassword.toUtf8()));

    // Another session runs the lines with the passwords the keyring keeps.
    forgetSessionSecrets();
    ASSERT_TRUE(neOpenDb(path, true));
    const std::vector<ScriptLine> lines = linesOf(gDatabase.timers[0].Script);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(run(lines[0].Text), QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(ftp.root() + QStringLiteral("/stock.txt")));
    allowFileChanges();
    const QString outside = linesOf(lines[1].Text).at(0).Text;
    EXPECT_EQ(run(outside), QStringLiteral("1")) << "connected with the password";
    ActionLine wrong = pvParseActionLine(outside);
    wrong.P[0] = connect;
    wrong.P[0].replace(pgPassword, QStringLiteral("wrong"));
    EXPECT_EQ(run(pvBuildActionLine(wrong)), QString()) << "the server asks for it";
    ActionLine open = pvParseActionLine(gDatabase.head.UserToolbar.Buttons[0].Actions);
    pvFillActionSecret(open, QStringLiteral("nobody is asked"));
    EXPECT_EQ(open.P[2], openPassword);
}

// The first open walks every folder element of the file, also one no folder lists, and marks
// the file as walked; a later open walks the folder tree, so that a password a folder of the tree
// was given since still moves.
TEST_F(ScriptSecrets, AFolderNoFolderListsLosesItsPasswordsOnceAndTheTreesFoldersAtEveryOpen)
{
    const auto giveClearPassword = [](int32_t folderId) {
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        ParSet(folder.Params, QStringLiteral("root_script"),
            line("ftp_del", { QStringLiteral("ftp://127.0.0.1/"), QStringLiteral("user:") + ftpPassword,
                                QStringLiteral("old.txt") }));
        ASSERT_TRUE(neSaveRoot(folderId, folder, true));
    };
    const auto fileHoldsThePassword = [this] {
        QFile raw(path);
        EXPECT_TRUE(raw.open(QIODevice::ReadOnly));
        return raw.readAll().contains(ftpPassword.toUtf8());
    };
    const int32_t listed = DatabaseFixture::addFolder(mainFolderId, QStringLiteral("Listed"));
    const int32_t unlisted = DatabaseFixture::addFolder(mainFolderId, QStringLiteral("Unlisted"));
    giveClearPassword(listed);
    giveClearPassword(unlisted);
    FolderInfo main;
    neLoadRoot(mainFolderId, main, true);
    const auto end = main.SubFolderIds.begin() + main.SubFolderCount;
    ASSERT_NE(std::remove(main.SubFolderIds.begin(), end, unlisted), end);
    --main.SubFolderCount;
    ASSERT_TRUE(neSaveRoot(mainFolderId, main, true));
    ParSet(gDbHead.Params, QStringLiteral("secrets_folders_walked"), QString()); // as an older file
    ASSERT_TRUE(neSaveHead(gDbHead));
    ASSERT_TRUE(neCloseDb());
    ASSERT_TRUE(fileHoldsThePassword());

    ASSERT_TRUE(neOpenDb(path, true));
    EXPECT_TRUE(ieFileFoldersWalked());
    ASSERT_TRUE(neCloseDb());
    EXPECT_FALSE(fileHoldsThePassword()) << "the folder no folder lists kept it";

    ASSERT_TRUE(neOpenDb(path, true));
    giveClearPassword(listed);
    ASSERT_TRUE(neCloseDb());
    ASSERT_TRUE(fileHoldsThePassword());
    ASSERT_TRUE(neOpenDb(path, true));
    ASSERT_TRUE(neCloseDb());
    EXPECT_FALSE(fileHoldsThePassword()) << "the listed folder kept the password given since";
}

} // namespace
