// A mail template's password kept in the desktop keyring the test run starts: the settings hold a
// reference only, the database file never the password, and a file that still holds one loses it
// to the keyring when it is read.
#include "store/RecordsFixture.h"

#include "common/ParamString.h"
#include "net/SettingSecrets.h"
#include "platform/engine/Engine.h"
#include "platform/keyring/Keyring.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

const QString passwordKey = QStringLiteral("smtp_password");

class KeyringSecrets : public RecordsFixture {
protected:
    void TearDown() override
    {
        forgetSessionSecrets();
        RecordsFixture::TearDown();
    }

    // The bytes of the database's forms as the file holds them.
    static QByteArray storedForms()
    {
        int64_t size = 0;
        int32_t second = 0, free = 0, freeKind = 0, allocated = 0;
        engine::ffProGetLayoutEl(formsElementId, size, second, free, freeKind, allocated);
        int32_t found = 0;
        engine::ffReadElBegin(formsElementId, found);
        QByteArray bytes(found ? qsizetype(size) : 0, '\0');
        engine::xffInS(bytes.data(), int32_t(bytes.size()));
        EXPECT_EQ(engine::ffReadElEnd(), engine::StreamError::None);
        return bytes;
    }

    // What the keyring holds under the settings' reference.
    static keyring::Answer inKeyring(const QString& settings)
    {
        return keyring::readSecret(QStringLiteral("korva"), passwordKey + u' ' + ParGet(settings, passwordKey + QStringLiteral("_ref")));
    }
};

TEST_F(KeyringSecrets, AStoredPasswordGoesToTheKeyringAndTheSettingsKeepAReference)
{
    QString settings;
    ParSet(settings, QStringLiteral("smtp_login"), QStringLiteral("mailer"));
    storeSettingSecret(settings, passwordKey, QStringLiteral("s3cret"));
    EXPECT_FALSE(settings.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(ParGet(settings, QStringLiteral("smtp_login")), QStringLiteral("mailer"));
    const keyring::Answer kept = inKeyring(settings);
    ASSERT_EQ(kept.status, keyring::Status::Done) << kept.error.toStdString();
    EXPECT_EQ(kept.secret, QStringLiteral("s3cret"));

    // Another session reads it from the keyring, asking nobody.
    forgetSessionSecrets();
    EXPECT_EQ(settingSecret(settings, passwordKey, QStringLiteral("asked")), QStringLiteral("s3cret"));

    // A new password replaces it under the same reference; none removes both.
    const QString reference = ParGet(settings, passwordKey + QStringLiteral("_ref"));
    storeSettingSecret(settings, passwordKey, QStringLiteral("other"));
    EXPECT_EQ(ParGet(settings, passwordKey + QStringLiteral("_ref")), reference);
    EXPECT_EQ(inKeyring(settings).secret, QStringLiteral("other"));
    storeSettingSecret(settings, passwordKey, QString());
    EXPECT_EQ(ParGet(settings, passwordKey + QStringLiteral("_ref")), QString());
    EXPECT_EQ(keyring::readSecret(QStringLiteral("korva"), passwordKey + u' ' + reference).status, keyring::Status::NotFound);
}

TEST_F(KeyringSecrets, AClearPasswordReadFromTheFileMovesIntoTheKeyringAndLeavesTheFile)
{
    FormDef& form = formAt(0);
    TextOutput mail;
    mail.Name = QStringLiteral("Invoice mail");
    mail.Kind = 7;
    ParSet(mail.Settings, QStringLiteral("smtp_server"), QStringLiteral("mail.example"));
    ParSet(mail.Settings, passwordKey, QStringLiteral("plain-pw-42"));
    form.TextOutputs.resize(size_t(form.TextOutputCount));
    form.TextOutputs.push_back(mail);
    ++form.TextOutputCount;
    ASSERT_TRUE(neSaveAllFR());
    ASSERT_TRUE(storedForms().contains("plain-pw-42")) << "the file holds it in the clear to begin with";

    EXPECT_TRUE(moveClearMailPasswords());
    const QString settings = formAt(0).TextOutputs.back().Settings;
    EXPECT_FALSE(settings.contains(QStringLiteral("plain-pw-42")));
    EXPECT_EQ(ParGet(settings, QStringLiteral("smtp_server")), QStringLiteral("mail.example"));
    EXPECT_EQ(inKeyring(settings).secret, QStringLiteral("plain-pw-42"));
    EXPECT_FALSE(storedForms().contains("plain-pw-42")) << "nothing of it is left for a client to read";
    EXPECT_FALSE(moveClearMailPasswords()) << "moved once";
}

} // namespace
