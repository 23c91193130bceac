// The keyring layer against the desktop keyring the test run starts (tests/support/with-keyring).
#include "platform/keyring/Keyring.h"

#include <gtest/gtest.h>

namespace korva::keyring {
namespace {

const QString service = QStringLiteral("korva test");

TEST(Keyring, ASecretIsKeptReplacedReadAgainAndDeleted)
{
    const QString key = QStringLiteral("smtp_password 1234");
    // Non-ASCII letters, dollar signs, spaces and a tab: the comparison below holds only if
    // encoding and white space survive the round trip.
    const QString secret = QStringLiteral("p\u00e4$$ w\u00f6rd\twith a tab");
    const Answer written = writeSecret(service, key, secret);
    // Stops here on failure, because the reads below depend on this secret being stored.
    ASSERT_EQ(written.status, Status::Done) << written.error.toStdString();
    Answer read = readSecret(service, key);
    EXPECT_EQ(read.status, Status::Done);
    EXPECT_EQ(read.secret, secret);
    // Service and key must both match; a difference in either one finds nothing.
    EXPECT_EQ(readSecret(service, QStringLiteral("smtp_password 5678")).status, Status::NotFound);
    EXPECT_EQ(readSecret(QStringLiteral("another service"), key).status, Status::NotFound);

    ASSERT_EQ(writeSecret(service, key, QStringLiteral("new")).status, Status::Done);
    EXPECT_EQ(readSecret(service, key).secret, QStringLiteral("new"));

    // Deleting also leaves the keyring without this entry for the next run. A second delete still
    // answers Done, while a read answers NotFound.
    EXPECT_EQ(deleteSecret(service, key).status, Status::Done);
    EXPECT_EQ(readSecret(service, key).status, Status::NotFound);
    EXPECT_EQ(deleteSecret(service, key).status, Status::Done) << "a secret already gone";
}

} // namespace
} // namespace korva::keyring
