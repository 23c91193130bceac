// The logged-in user's own password change: the questions, what is kept (a verifier, saved with
// the database) and what a client sends to its server (the verifier, and nothing after a
// cancel).
#include "support/DatabaseFixture.h"
#include "support/InputBoxAnswers.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "mainwindow/PasswordChange.h"
#include "net/DbChangeSend.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"
#include "support/FileSizeLimit.h"
#include "support/SentMessages.h"

#include <gtest/gtest.h>


using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Queues the answers of the password questions in order; an empty optional cancels.
void answerQuestions(const std::vector<std::optional<QString>>& answers)
{
    // The check queued with each answer runs on the box that the answer goes to and expects the
    // typed text to be masked with "*", so the tests that answer questions also cover the masking.
    for (const std::optional<QString>& answer : answers)
        answerInputBox(answer,
            [](InputForm& box) { EXPECT_EQ(box.Text1->PasswordChar(), QStringLiteral("*")); });
}

// Each test starts on a new database whose logged-in user has no password, with the outgoing
// messages caught in sent. Tests queue their answers first and then call changeOwnPassword(),
// which takes them in order.
class PasswordChange : public DatabaseFixture {
protected:
    PasswordChange()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // me() indexes the users with gCurUser, so a negative value has to stop the test here,
        // before the first lookup.
        ASSERT_GE(gCurUser, 0);
        // Drops what opening the database may have reported, so that later takeMessages() calls
        // give only what the password change said.
        takeMessages();
    }
    void TearDown() override
    {
        // gNetMode is global and would outlast the test that sets it to 2.
        gNetMode = 0;
        // A question without a queued answer is noted as a problem by the driver. This check makes
        // it a failure, and NobodyLoggedInAsksNothing rests on it.
        EXPECT_EQ(driver::takeProblems(), QStringList());
        DatabaseFixture::TearDown();
    }
    // Looked up anew on each call, so it stays right after reopen(). It needs gCurUser to be 0 or
    // more.
    static UserDef& me() { return gDatabase.users[size_t(gCurUser)]; }

    SentMessages sent;
};

TEST_F(PasswordChange, TheNewPasswordIsKeptAsAVerifierAndSavedWithTheDatabase)
{
    ASSERT_TRUE(me().Password.isEmpty());
    // The repetition differs only in case and is still accepted: passwords are compared without
    // regard to case, as the check with "harbour7" below shows too.
    answerQuestions({QStringLiteral("Harbour7"), QStringLiteral("HARBOUR7")}); // no present password: not asked
    changeOwnPassword();
    EXPECT_TRUE(isPasswordVerifier(me().Password));
    EXPECT_FALSE(me().Password.contains(QLatin1String("arbour7"), Qt::CaseInsensitive));
    EXPECT_TRUE(userPasswordMatches(me(), QStringLiteral("harbour7")));
    EXPECT_TRUE(sent.texts().isEmpty()); // used alone: nothing goes anywhere

    // Copied before reopening, so that the name does not depend on the user list being loaded
    // again.
    const QString name = me().Name;
    // Logging in with the new password shows that the verifier reached the file and not just the
    // memory.
    ASSERT_TRUE(reopen(path, name, QStringLiteral("Harbour7")));
    EXPECT_TRUE(userPasswordMatches(me(), QStringLiteral("harbour7")));
}

TEST_F(PasswordChange, ARefusedOrCancelledStepKeepsThePresentPassword)
{
    // Each list of answers ends at the step that stops the change. A wrong password or repetition
    // gives a message, while a cancelled question ends silently. "OLD" passes for "old", so that
    // case gets as far as the new password.
    const struct {
        const char* name;
        std::vector<std::optional<QString>> answers;
        int16_t message; // 0: none
    } cases[] = {
        {"wrong present password", {QStringLiteral("guess")}, 730},
        {"present password cancelled", {std::nullopt}, 0},
        {"new password cancelled", {QStringLiteral("OLD"), std::nullopt}, 0},
        {"repetition differs", {QStringLiteral("old"), QStringLiteral("new1"), QStringLiteral("new2")}, 720},
        {"repetition cancelled", {QStringLiteral("old"), QStringLiteral("new1"), std::nullopt}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, so that each case starts with a present password and is asked for it
        // first.
        me().Password = userPasswordVerifier(QStringLiteral("old"));
        const QString before = me().Password;
        answerQuestions(c.answers);
        changeOwnPassword();
        EXPECT_EQ(me().Password, before);
        EXPECT_EQ(takeMessages(), c.message ? QStringList{txGetText(c.message, 0)} : QStringList());
    }
}

TEST_F(PasswordChange, APasswordThatCannotBeSavedIsToldAndNotTaken)
{
    answerQuestions({QStringLiteral("Harbour7"), QStringLiteral("Harbour7")});
    {
        // The limit of 0 makes saving fail. The inner block ends the limit's life before the
        // checks and the tear-down.
        const FileSizeLimit fullDisk(0);
        changeOwnPassword();
    }
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
    EXPECT_TRUE(me().Password.isEmpty()) << "the password in use is the one stored";
}

TEST_F(PasswordChange, AClientSendsTheVerifierToItsServerAndNothingAfterACancel)
{
    gNetMode = 2;
    answerQuestions({std::nullopt});
    changeOwnPassword();
    EXPECT_TRUE(sent.texts().isEmpty());

    answerQuestions({QStringLiteral("tide"), QStringLiteral("tide")});
    changeOwnPassword();
    ASSERT_EQ(sent.texts().size(), 1);
    // Character 8 separates the fields: the command, the user's index in gDatabase.users and the
    // verifier.
    const QStringList fields = sent.texts()[0].split(QChar(8));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], QStringLiteral("DBCHnew_pass"));
    EXPECT_EQ(fields[1], QString::number(gCurUser));
    EXPECT_EQ(fields[2], me().Password);
    EXPECT_FALSE(sent.texts()[0].contains(QLatin1String("tide")));
    takeMessages();

    // The message is the only way the password reaches the server: unsent, it is not taken.
    sent.breakConnection();
    const QString kept = me().Password;
    answerQuestions({QStringLiteral("reef"), QStringLiteral("reef")});
    changeOwnPassword();
    EXPECT_EQ(me().Password, kept);
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
}

TEST_F(PasswordChange, NobodyLoggedInAsksNothing)
{
    // From here on me() must not be called, as -1 is no index into the users.
    gCurUser = -1;
    changeOwnPassword(); // a question would be noted as a problem of the driver
    EXPECT_TRUE(sent.texts().isEmpty());
}

} // namespace
