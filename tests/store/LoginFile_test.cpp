// A user with a password stored in a database file logs in through the window after the head
// is read back: a wrong password is refused, the right one in any letter case accepted.
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "shell/LoginForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/HeadStream.h"
#include "store/Login.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace korva;
namespace drive = korva::ui::testing;

namespace {

// Writes two users with password verifiers to a new database file, clears the globals, reads the
// head back and logs in through the login window. answerWith only queues what to do with the next
// modal window, so both answers must be queued before neLogin opens it. wrongLoginMessages then
// counts the refusals in the log, which is reset shortly before the login. The test shares global
// state with the rest of the program and puts it back at the end.
void answerWith(const QString& name, const QString& password)
{
    // Captures by value, because the answer runs after answerWith has returned.
    drive::answerNextModal([=](QWidget* window) {
        auto* login = static_cast<LoginForm*>(window);
        // Emptied before typing, so that the typed name is the whole text whatever the box held
        // before.
        login->UserCombo->setText(QString());
        drive::type(login->UserCombo, name);
        login->PassText->setText(QString());
        drive::type(login->PassText, password);
        drive::click(login->OkButt);
    });
}

// Compares English text, so it finds nothing unless main_eng.txt was loaded first.
int wrongLoginMessages()
{
    int count = 0;
    for (const LogRow& row : logWindowRows())
        count += row.kind == QLatin1String("msg_cancel") && row.text.contains(QStringLiteral("The user name or the password is wrong."));
    return count;
}

TEST(LoginFile, AStoredUserLogsInThroughTheWindowWithItsPasswordOnly)
{
    ASSERT_TRUE(txLoadTextFile(qEnvironmentVariable("KORVA_HOME") + QStringLiteral("/Texts/main_eng.txt"), false));
    QString path = korva::testing::tempPath(QStringLiteral("users.korva"));
    engine::ffCreate(path);
    ASSERT_TRUE(engine::isFileOpen());
    // The head lives under a fixed id, so its element must be the first one created in the new
    // file.
    engine::ffCreateElBegin();
    int32_t id = 0;
    engine::ffCreateElEnd(id);
    ASSERT_EQ(id, headElementId);

    gDbClosed = 0;
    gDbHead = DbHead{};
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    gDatabase.groups = { GroupDef { 1, QStringLiteral("Admins"), 3, {}, {} },
        GroupDef { 2, QStringLiteral("Clerks"), 2, {}, {} } };
    gDatabase.groupCount = 2;
    gDatabase.users.assign(2, UserDef {});
    gDatabase.users[0] = UserDef { 1, 1, 1, QStringLiteral("Admin"),
        userPasswordVerifier(QStringLiteral("Top Secret")), {}, {} };
    gDatabase.users[1] = UserDef { 2, 1, 2, QStringLiteral("Clerk"),
        userPasswordVerifier(QStringLiteral("Ledger 7")), {}, {} };
    gUserCount = 2;
    EXPECT_TRUE(neSaveHead(gDbHead));
    engine::ffClose();

    // Cleared so that whatever the checks find below can only have come from the file.
    gDbHead = DbHead{};
    gDatabase.users.clear();
    gDatabase.groups.clear();
    gUserCount = gDatabase.groupCount = 0;
    int32_t out1 = 0, out2 = 0, status = 0;
    QString opened = path;
    engine::ffOpen(opened, out1, out2, status);
    ASSERT_EQ(status, engine::OpenStatus::Opened);
    ASSERT_TRUE(neLoadHead(gDbHead));
    ASSERT_EQ(gUserCount, 2);
    EXPECT_NE(gDatabase.users[1].Password, QStringLiteral("Ledger 7"));
    neRelinkUserGroups();
    resetLog();

    const QString saved = gProgram.settingsPar;
    // The first answer differs from the password in its last digit and must be refused. The second
    // differs only in letter case and must be accepted, all within a single neLogin call.
    answerWith(QStringLiteral("Clerk"), QStringLiteral("Ledger 8"));
    answerWith(QStringLiteral("clerk"), QStringLiteral("LEDGER 7"));
    gCurUser = -1;
    EXPECT_TRUE(neLogin(path, QString(), QString()));
    // Both are positions in the lists, not ids: Clerk has id 2 and group 2, each at position 1.
    EXPECT_EQ(gCurUser, 1);
    EXPECT_EQ(gDatabase.curGroup, 1);
    EXPECT_EQ(wrongLoginMessages(), 1);
    EXPECT_TRUE(drive::takeProblems().isEmpty());

    gProgram.settingsPar = saved;
    gCurUser = gDatabase.curGroup = -1;
    gDatabase.users.clear();
    gDatabase.groups.clear();
    gUserCount = gDatabase.groupCount = 0;
    gDbHead = DbHead{};
    gDbClosed = -1;
    engine::ffClose();
}

} // namespace
