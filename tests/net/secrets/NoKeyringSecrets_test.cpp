// A machine whose keyring does not answer (no session bus): a password is kept in memory for the
// session, never in the settings, and asked for at its first use in a later session.
#include "support/InputBoxAnswers.h"

#include "actions/ActionSecrets.h"
#include "common/ParamString.h"
#include "net/SettingSecrets.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Stores a password in a settings string and in an action line, then reads it back in the same
// session, after forgetSessionSecrets() stands in for a restart, and once more after it was typed.
// What outlives the forgetting is the string or line itself, which holds only a reference. One box
// answer is queued per test, so the last read has to find the typed password in the session.
const QString passwordKey = QStringLiteral("smtp_password");

TEST(NoKeyringSecrets, APasswordIsKeptForTheSessionAndAskedForOnceInTheNext)
{
    QString settings;
    storeSettingSecret(settings, passwordKey, QStringLiteral("s3cret"));
    EXPECT_FALSE(settings.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(ParGet(settings, passwordKey + QStringLiteral("_ref")).isEmpty());
    EXPECT_EQ(settingSecret(settings, passwordKey, QStringLiteral("asked")), QStringLiteral("s3cret"))
        << "this session knows it without asking";

    forgetSessionSecrets();
    EXPECT_EQ(keptSettingSecret(settings, passwordKey), QString());
    QString prompt;
    answerInputBox(QStringLiteral("typed"), [&prompt](InputForm& box) { prompt = box.Label1->Caption(); });
    EXPECT_EQ(settingSecret(settings, passwordKey, QStringLiteral("The password, please")), QStringLiteral("typed"));
    EXPECT_EQ(prompt, QStringLiteral("The password, please"));
    EXPECT_EQ(settingSecret(settings, passwordKey, QStringLiteral("asked")), QStringLiteral("typed")) << "asked once";
    // Session passwords outlast a test body, so each test drops its own at the end.
    forgetSessionSecrets();
}

TEST(NoKeyringSecrets, AnActionLinesPasswordIsKeptForTheSessionAndAskedForOnceInTheNext)
{
    ActionLine ftp;
    ftp.Code = QStringLiteral("ftp_up");
    ftp.P = { QStringLiteral("ftp://h/d"), QStringLiteral("user:s3cret"), QStringLiteral("files"), QString(), QString() };
    ASSERT_TRUE(pvKeepActionSecret(ftp));
    // Only the part after the colon is taken out: "user:s3cret" becomes "user:", and filling later
    // puts the password back behind it.
    EXPECT_EQ(ftp.P[1], QStringLiteral("user:"));
    EXPECT_FALSE(ftp.P[3].isEmpty()) << "the reference";
    // Filling writes the password into the line it is given, so each run works on a copy and ftp
    // stays as stored.
    ActionLine running = ftp;
    pvFillActionSecret(running, QStringLiteral("asked"));
    EXPECT_EQ(running.P[1], QStringLiteral("user:s3cret")) << "this session knows it without asking";

    forgetSessionSecrets();
    QString prompt;
    answerInputBox(QStringLiteral("typed"), [&prompt](InputForm& box) { prompt = box.Label1->Caption(); });
    running = ftp;
    pvFillActionSecret(running, QStringLiteral("The FTP password, please"));
    EXPECT_EQ(running.P[1], QStringLiteral("user:typed"));
    EXPECT_EQ(prompt, QStringLiteral("The FTP password, please"));
    running = ftp;
    pvFillActionSecret(running, QStringLiteral("asked"));
    EXPECT_EQ(running.P[1], QStringLiteral("user:typed")) << "asked once";
    forgetSessionSecrets();
}

} // namespace
