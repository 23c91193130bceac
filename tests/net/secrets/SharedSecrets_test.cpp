// A database whose scripts still hold passwords in the clear, served by the administrator's copy
// (which moves them into the keyring when it opens the file): the copy a client reads of the
// scripts holds none of them.
#include "../office/OfficeFixture.h"

#include "actions/StoredScript.h"
#include "store/Timers.h"
#include "support/ActionLineText.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

const QString ftpPassword = QStringLiteral("Ftp-s3cret-5");
const QString connectPassword = QStringLiteral("Db-s3cret-9");

class SharedSecrets : public OfficeFixture {
protected:
    SharedSecrets()
        : OfficeFixture(22000, 22049)
    {
    }

    void furnish() override
    {
        ActionLine ftp;
        ftp.Code = QStringLiteral("ftp_up");
        ftp.P = { QStringLiteral("ftp://files.example/out"), QStringLiteral("uploader:") + ftpPassword,
            QString(), QString(), QString() };
        const QString outside = action(
            QStringLiteral("export_start"), QStringLiteral("DSN=stock;UID=ann;PWD=") + connectPassword);
        std::vector<ScriptLine> lines { { ScriptLineKind::Action, pvBuildActionLine(ftp), QString() },
            { ScriptLineKind::Action, outside, QString() } };
        gDatabase.timers.push_back({ 1, QStringLiteral("Nightly"), 0, QString(),
            action(QStringLiteral("script"), pvBuildScript(int32_t(lines.size()), lines)), QString() });
        gDatabase.timerCount = 1;
    }
};

TEST_F(SharedSecrets, AClientsCopyOfTheScriptsHoldsNoPassword)
{
    PeerProcess& eddie = client(QStringLiteral("Eddie"), QStringLiteral("eddie"));
    const QString scripts = eddie.ask(QStringLiteral("scripts"));
    EXPECT_TRUE(scripts.contains(QStringLiteral("uploader:"))) << "the client has the script: " << scripts;
    EXPECT_TRUE(scripts.contains(QStringLiteral("DSN=stock;UID=ann;PWD="))) << scripts;
    EXPECT_FALSE(scripts.contains(ftpPassword)) << scripts;
    EXPECT_FALSE(scripts.contains(connectPassword)) << scripts;
}

} // namespace
} // namespace korva::testing
