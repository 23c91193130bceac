// Opening database files through the whole open sequence, as the menus and the start-up do.
#include "OpenFixture.h"
#include "support/DialogAnswers.h"

#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "shell/LoginForm.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/FolderElement.h"
#include "store/HeadUpgrades.h"
#include "store/OpenScripts.h"
#include "store/ReportModel.h"
#include "store/Timers.h"

#include <QFileInfo>

namespace korva::testing {
namespace {

namespace drive = ui::testing;

// Call this before opening: the answer is queued and used by the next modal window. The lambda
// takes its values by copy because it runs after this function has returned.
void answerLogin(const QString& name, const QString& password)
{
    drive::answerNextModal([=](QWidget* window) {
        auto* login = qobject_cast<LoginForm*>(window);
        ASSERT_NE(login, nullptr) << "the login window was expected";
        // Both fields are emptied first, so text already in the window cannot mix with what is
        // typed.
        login->UserCombo->setText(QString());
        drive::type(login->UserCombo, name);
        login->PassText->setText(QString());
        drive::type(login->PassText, password);
        drive::click(login->OkButt);
    });
}

// Queued like answerLogin, and used for the next window that no earlier answer takes.
void cancelLogin()
{
    drive::answerNextModal([](QWidget* window) {
        auto* login = qobject_cast<LoginForm*>(window);
        ASSERT_NE(login, nullptr) << "the login window was expected";
        drive::click(login->CancelButt);
    });
}

class DatabaseOpen : public OpenFixture {
protected:
    void TearDown() override
    {
        // The close is expected to succeed, so a database that refuses to close fails the test
        // that opened it. It happens before the base class clears up.
        if (!gDbClosed) {
            EXPECT_TRUE(neCloseDb());
        }
        OpenFixture::TearDown();
    }

    static bool isOpen(const QString& path)
    {
        // The flag, the path in the head and the engine's own state are kept separately, so all
        // three have to agree.
        return !gDbClosed && gDatabase.head.FilePath == path && engine::isFileOpen();
    }
};

TEST_F(DatabaseOpen, AGoodFileOpensWithItsFirstUserLoggedIn)
{
    // The function given last changes the database while it is being made. Here it removes the
    // picture count, so that opening has to supply the default picture. 123 is the current format
    // number.
    const QString path = makeDatabase(QStringLiteral("good.korva"), {}, 123, [] { gDbHead.PictureCount = 0; });
    ASSERT_TRUE(neOpenDb(path));
    EXPECT_EQ(gDatabase.head.PictureCount, 1) << "a database without pictures gets the default one";
    EXPECT_TRUE(isOpen(path));
    EXPECT_EQ(gCurUser, 0);
    EXPECT_EQ(gDatabase.users[0].Name, QStringLiteral("Admin"));
    EXPECT_TRUE(gDatabase.recWindowsStale);
    EXPECT_TRUE(ParGet(gDbHead.Params, QStringLiteral("alog")).contains(txGetText(6220, 0)));
    EXPECT_EQ(gProgram.recentFiles[0], QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(elementTag(headElementId), headTagNewest);

    // The same file again, also under another spelling of its path: a beep, nothing else.
    EXPECT_FALSE(neOpenDb(path));
    // The extra "/./" and the blank at the end make a different string for the same file, so
    // comparing the raw text would not be enough.
    EXPECT_FALSE(neOpenDb(QFileInfo(path).absolutePath() + QStringLiteral("/./good.korva ")));
    EXPECT_TRUE(isOpen(path));
}

TEST_F(DatabaseOpen, AQuotedPathFromTheCommandLineOpens)
{
    const QString path = makeDatabase(QStringLiteral("quoted.korva"));
    // The quotes belong to the string that is passed in; the path in the head must be without
    // them.
    QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
    neLoadDB(quoted);
    EXPECT_TRUE(isOpen(path));
}

TEST_F(DatabaseOpen, AFileThatCannotBeOpenedKeepsTheOpenDatabase)
{
    const QString open = makeDatabase(QStringLiteral("open.korva"));
    ASSERT_TRUE(neOpenDb(open));

    // 299 bytes is one short of what is taken for a database; the next test shows that 300 bytes
    // get as far as the engine. The connection file has 223 bytes and is below that size too, but
    // it begins with a word that marks it, so it brings no message.
    const QString small = tempPath(QStringLiteral("small.korva"));
    const QString connection = tempPath(QStringLiteral("server.korva"));
    writeFile(connection, "network 10.0.0.5 6420\r\n" + QByteArray(200, ' '));
    const struct {
        const char* name;
        QString path;
        QByteArray content; // written unless empty
        QString message;    // "" for none
    } cases[] = {
        {"missing file", tempPath(QStringLiteral("missing.korva")), {}, glFillPlaceholder(txGetText(509, 0), tempPath(QStringLiteral("missing.korva")))},
        {"299 bytes, no connection file", small, QByteArray(299, 'x'), glFillPlaceholder(txGetText(6050, 3), small)},
        {"connection file", connection, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing file has no content and is therefore never written.
        if (!c.content.isEmpty())
            writeFile(c.path, c.content);
        // A message is announced only where one is due, and the comparison below also catches one
        // that appears unannounced.
        if (!c.message.isEmpty())
            messages.expect();
        EXPECT_FALSE(neOpenDb(c.path));
        EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The list is shared by all cases and must be empty again for the next one.
        messages.shown.clear();
        EXPECT_TRUE(isOpen(open)) << "the open database stays open";
    }
}

TEST_F(DatabaseOpen, AFileOfAnotherProgramOrWithADamagedHeadLeavesNoDatabase)
{
    const QString foreign = tempPath(QStringLiteral("foreign.korva"));
    // At 300 bytes the file passes the size check and is rejected for its content, unlike the
    // smaller files of the test before.
    writeFile(foreign, QByteArray(300, 'x'));
    const QString damagedHead = makeDatabase(QStringLiteral("head.korva"));
    // The tag is that of a current head, but only one number follows it, so the head ends far too
    // early.
    changeFile(damagedHead, [] { putElement(headElementId, Bytes().i32(headTagNewest).i32(2500).data()); });
    const QString damagedForms = makeDatabase(QStringLiteral("forms.korva"));
    // The element is of the right kind but stops after its tag.
    changeFile(damagedForms, [] { putElement(formsElementId, Bytes().i32(formsTag).data()); });
    const struct {
        const char* name;
        QString path;
        QString message;
    } cases[] = {
        {"300 bytes of text", foreign, QStringLiteral("File has unknown format")},
        {"damaged head", damagedHead, QStringLiteral("ERROR: Database Head is damaged.")},
        {"damaged forms", damagedForms, QStringLiteral("ERROR: Database Forms is damaged.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made and opened anew for each case, because every failed open below ends with no
        // database open.
        const QString open = makeDatabase(QStringLiteral("before.korva"));
        ASSERT_TRUE(neOpenDb(open));
        messages.expect();
        EXPECT_FALSE(neOpenDb(c.path));
        EXPECT_EQ(messages.shown, QStringList{c.message});
        messages.shown.clear();
        EXPECT_TRUE(gDbClosed) << "the file was readable, so the open database was closed first";
        EXPECT_FALSE(engine::isFileOpen());
    }
}

TEST_F(DatabaseOpen, AUserWithAPasswordLogsInThroughTheWindow)
{
    const QString path = makeDatabase(QStringLiteral("login.korva"), QStringLiteral("Top Secret"));
    // Name and password are typed in a different case from the stored ones and must still be
    // accepted.
    answerLogin(QStringLiteral("admin"), QStringLiteral("top secret"));
    ASSERT_TRUE(neOpenDb(path));
    EXPECT_EQ(gCurUser, 0);
    EXPECT_TRUE(neCloseDb());

    // The three answers are used in the order they are queued: the login with the wrong password,
    // the message about it, and the login window that comes back, which is cancelled.
    answerLogin(QStringLiteral("Admin"), QStringLiteral("wrong"));
    messages.expect(); // the name or the password is wrong
    cancelLogin();
    EXPECT_FALSE(neOpenDb(path));
    EXPECT_EQ(messages.shown, QStringList{txGetText(2479, 0)});
    EXPECT_TRUE(gDbClosed);
    EXPECT_FALSE(engine::isFileOpen());

    // No answer is queued here, so a login window would have nobody to close it. Clerk is the
    // second user, hence index 1.
    EXPECT_TRUE(neOpenDb(path, false, QStringLiteral("Clerk"), QStringLiteral("LEDGER"))) << "given name and password: no window";
    EXPECT_EQ(gCurUser, 1);
}

TEST_F(DatabaseOpen, AnOlderFormatIsUpgradedAfterItsCopyWhileOpening)
{
    // With its main folder: the conversion walks the folders.
    const QString path = makeDatabase(QStringLiteral("older.korva"), {}, 110, [] {
        FolderInfo main;
        main.Id = mainFolderId;
        main.ParentId = -1;
        main.Name = QStringLiteral("Main");
        // The record list is filled with spare entries of 0, so the folder has slots but no
        // records.
        main.RecordIds.assign(size_t(folderRecordSpare), 0);
        ASSERT_TRUE(neSaveRoot(mainFolderId, main, true));
    });
    // The first message is a question and needs Yes for the upgrade to go ahead; the two after it
    // are just confirmed.
    messages.expect(QMessageBox::Yes);
    messages.expect();
    messages.expect(); // the rules were converted
    ASSERT_TRUE(neOpenDb(path));
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_EQ(messages.shown[2], txGetText(2610, 0));
    EXPECT_EQ(openFormatNumber(), 123) << "written after the rules were converted";
    // QFileInfo gives size 0 for a file that does not exist, so this covers a missing copy as well
    // as an empty one.
    EXPECT_FALSE(QFileInfo(tempPath(QStringLiteral("older-prev_ver.korva"))).size() == 0);
    EXPECT_TRUE(neCloseDb());
    // The copy still carries 110, so it was taken before the new format number was written.
    EXPECT_EQ(factsOf(tempPath(QStringLiteral("older-prev_ver.korva"))).headBytes[3], 110);
}

TEST_F(DatabaseOpen, OlderHeadsAreUpgradedAndWrittenBackInTheCurrentVersion)
{
    // Four steps of the head's history, from the first tag to the last one before the current.
    // Each has its own file, as the version is part of the file name.
    for (int32_t version : {headTagFirst, 0x10000003, 0x10000008, 0x10000015}) {
        SCOPED_TRACE(QString::number(version, 16).toStdString());
        // A real main folder: the upgrade of heads without global variables walks the folders'
        // scripts.
        const QString path = makeDatabase(QStringLiteral("v%1.korva").arg(version, 0, 16), {}, 123, [] {
            FolderInfo main;
            main.Id = mainFolderId;
            main.ParentId = -1;
            main.Name = QStringLiteral("Main");
            ASSERT_TRUE(neSaveRoot(mainFolderId, main, true));
        });
        changeFile(path, [&] {
            // For this tag the head keeps its present content and only the version number is
            // replaced.
            if (version == 0x10000015) {
                // The newest layout under the last older tag.
                int32_t ok = 0;
                QByteArray head;
                engine::ffReadElBegin(headElementId, ok);
                int64_t size = 0;
                int32_t a = 0, b = 0, c = 0, d = 0;
                engine::ffProGetLayoutEl(headElementId, size, a, b, c, d);
                // The buffer takes the size the engine reports for the element, tag included. The
                // first four bytes are the tag; mid(4) drops them and the older tag is put in
                // their place.
                head.resize(qsizetype(size));
                engine::xffInS(head.data(), int32_t(size));
                EXPECT_EQ(engine::ffReadElEnd(), korva::engine::StreamError::None);
                putElement(headElementId, Bytes().i32(version).data() + head.mid(4));
            } else {
                // Head and forms are replaced together, so that both have the layout of the same
                // version.
                putElement(headElementId, olderHead(version));
                putElement(formsElementId, olderForms(version));
            }
        });
        ASSERT_TRUE(neOpenDb(path));
        EXPECT_EQ(elementTag(headElementId), headTagNewest) << "head and forms written back";
        EXPECT_EQ(gDatabase.head.FormCount, 1);
        // The expected column depends on the version: 0x10000003 is below 0x10000007 and must give
        // 3, while 0x10000008 is above it and gives 2.
        if (version < headTagTableStyleSort) {
            EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("ts_col_n")),
                      version < 0x10000007 ? QStringLiteral("3") : QStringLiteral("2"))
                << "shown and sorted by different fields before rule sets, by none after";
            EXPECT_FALSE(ParGet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("sort")).isEmpty());
        }
        if (version == headTagFirst) {
            ASSERT_GE(gDatabase.reportStyleCount, 1);
            EXPECT_EQ(gDatabase.reportStyles[0].Name, QStringLiteral("Tmp0"))
                << "the form's report layout became a style";
        }
        EXPECT_TRUE(neCloseDb());
        // The model is emptied so that the second open cannot pass on values left over from the
        // first.
        resetModel();
        // The upgraded file opens again as a current one.
        ASSERT_TRUE(neOpenDb(path));
        // headVersion is the version found when the head was read, so the newest tag here shows
        // that the upgrade reached the file.
        EXPECT_EQ(gDatabase.headVersion, headTagNewest);
        EXPECT_TRUE(neCloseDb());
    }
}

TEST_F(DatabaseOpen, AnUpdatePackageIsNotOpened)
{
    // The parameter in the head is what marks the file as an update package; otherwise it is an
    // ordinary database.
    const QString path = makeDatabase(QStringLiteral("update.korva"), {}, 123,
                                      [] { ParSet(gDbHead.Params, QStringLiteral("update_is"), QStringLiteral("1")); });
    messages.expect();
    EXPECT_FALSE(neOpenDb(path));
    EXPECT_EQ(messages.shown, QStringList{txGetText(2857, 0)});
    EXPECT_TRUE(gDbClosed);

    // The same file opens without a message while this flag is set. The flag is a global, so it is
    // cleared again at once.
    gImportSourceOpen = true; // an import reads it
    EXPECT_TRUE(neOpenDb(path));
    gImportSourceOpen = false;
}

TEST_F(DatabaseOpen, TimersRunAtOpeningUnlessScriptsAreOff)
{
    auto withTimers = [] {
        auto timer = [](int32_t id, const char* per, int16_t enabled, const QString& groups = {}) {
            TimerDef t{id, QStringLiteral("T%1").arg(id), enabled, {}, QString(), QStringLiteral("ran before")};
            ParSet(t.Params, QStringLiteral("per"), QString::fromLatin1(per));
            if (!groups.isEmpty()) {
                ParSet(t.Params, QStringLiteral("only_for_groups"), QStringLiteral("1"));
                ParSet(t.Params, QStringLiteral("groups"), groups);
            }
            return t;
        };
        // Timer 1 is due at opening. Timer 2 has the closing period, timer 3 is switched off, and
        // timer 4 is due at opening but only for group 2. All start with a LastRun text, which a
        // run clears.
        gDatabase.timers = { timer(1, "0", -1), timer(2, "4", -1), timer(3, "0", 0),
            timer(4, "0", -1, QStringLiteral("2")) };
        gDatabase.timerCount = 4;
        // One more than the highest id in use.
        gDatabase.nextTimerId = 5;
    };
    // Gives one digit per timer in their order, 1 if it has run: "1001" means that the first and
    // the fourth ran.
    auto ran = [] {
        QString list;
        for (int16_t i = 0; i < gDatabase.timerCount; ++i)
            list += gDatabase.timers[size_t(i)].LastRun.isEmpty() ? QLatin1Char('1') : QLatin1Char('0');
        return list;
    };
    // The administrator runs only timer 1, while Clerk also gets the one for group 2. The
    // -noscripts switch works only with full rights: it stops every timer for Admin, but Clerk
    // still has "1001".
    const struct {
        const char* name;
        const char* commandLine;
        const char* user;
        const char* password;
        const char* ran;
        bool noScripts;
    } cases[] = {
        {"administrator", "", "Admin", "boss", "1000", false},
        {"-noscripts, full rights", "-noscripts x.korva", "Admin", "boss", "0000", true},
        {"-noscripts, standard rights", "-noscripts x.korva", "Clerk", "ledger", "1001", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is made again for each case, so that the LastRun texts are back in place.
        const QString path = makeDatabase(QStringLiteral("timers.korva"), QStringLiteral("boss"), 123, withTimers);
        // The switch has to be read before opening, since that is when the timers run. The empty
        // text of the first case sets none.
        parseCommandLineText(QString::fromLatin1(c.commandLine));
        ASSERT_TRUE(neOpenDb(path, false, QString::fromLatin1(c.user), QString::fromLatin1(c.password)));
        EXPECT_EQ(gDatabase.noScripts, c.noScripts);
        EXPECT_EQ(ran(), QString::fromLatin1(c.ran));
        EXPECT_TRUE(neCloseDb());
    }
}

TEST_F(DatabaseOpen, ScriptVariablesComeFromTheHeadAndStaticsLoadOnce)
{
    const QString path = makeDatabase(QStringLiteral("vars.korva"), {}, 123, [] {
        // The names are kept one per line, so this text declares two variables.
        gDbHead.GlobalVarNames = QStringLiteral("total\r\ncount");
        gDbHead.StaticVarNames = QStringLiteral("last");
        // The value of a static variable is a head parameter named "svar_" and the variable's
        // name.
        ParSet(gDbHead.Params, QStringLiteral("svar_last"), QStringLiteral("42"));
    });
    ASSERT_TRUE(neOpenDb(path));
    EXPECT_EQ(gDatabase.globalVars.Count, 2);
    EXPECT_EQ(pvGetVarValue(gDatabase.staticVars, QStringLiteral("last")), QStringLiteral("42"));
    // The stored value is changed behind the variable's back. The second load must not pick it up,
    // or it would overwrite what scripts have set since the database was opened.
    ParSet(gDbHead.Params, QStringLiteral("svar_last"), QStringLiteral("7"));
    neLoadStaticVars();
    EXPECT_EQ(pvGetVarValue(gDatabase.staticVars, QStringLiteral("last")), QStringLiteral("42"))
        << "loaded once per open database";
}

// The connection closes the open database first; nobody serves on the port, so the user is told
// and no database is open afterwards.
TEST_F(DatabaseOpen, ASharingAddressConnectsInsteadOfOpening)
{
    const QString open = makeDatabase(QStringLiteral("local.korva"));
    ASSERT_TRUE(neOpenDb(open));
    QString refusal;
    // Queued before the attempt, because the message appears during the call; its text is put into
    // refusal.
    answerMessage(&refusal);
    EXPECT_FALSE(neOpenDb(QStringLiteral("127.0.0.1::9"))) << "the connection's own result";
    EXPECT_EQ(refusal, txGetText(1858, 3));
    // The local database is closed even though the connection fails, unlike with a file that is
    // merely missing or too small.
    EXPECT_FALSE(isOpen(open));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("127.0.0.1::9"))) << "no file is made of the address";
}

} // namespace
} // namespace korva::testing
