// The sharing login, both sides run against each other in one process: who gets in, that no
// password or verifier travels, and that neither side accepts what the other cannot prove.
#include "support/DatabaseFixture.h"

#include "net/NetState.h"
#include "net/ShareAccess.h"
#include "net/ShareLogin.h"
#include "net/ShareProtocol.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/PasswordVerifier.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Runs the client and server halves of the login against each other by plain calls, with no
// connection between them. The fixture fills the user table, and its helper carries one attempt
// through: the client makes a nonce, the server answers with a challenge kept under a client
// number, the client returns a proof, and the server checks it and signs in turn. Because the
// server keeps the challenge between calls, their order matters. Some tests take the steps singly
// to replay, alter or drop them, and the last one checks the filter over the bytes a client reads.
constexpr int32_t clientId = 7;

class ShareLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last number of each group is its access; the 0 of group 3 is what shuts its member
        // out.
        setGroups({ { 1, QStringLiteral("Admins"), 3 }, { 2, QStringLiteral("Staff"), 2 },
            { 3, QStringLiteral("Locked out"), 0 } });
        // Logins are reported as positions in gDatabase.users, which follow the order of these
        // calls: Owner is 0, Clerk 1, Guest 2. The ids 10 to 14 are not what the tests compare.
        addUser(10, QStringLiteral("Owner"), 1, userPasswordVerifier(QStringLiteral("boss")));
        addUser(11, QStringLiteral("Clerk"), 2, userPasswordVerifier(QStringLiteral("Secret")));
        addUser(12, QStringLiteral("Guest"), 2);
        // The trailing 0 makes this user inactive.
        addUser(13, QStringLiteral("Former"), 2, userPasswordVerifier(QStringLiteral("x")), 0);
        addUser(14, QStringLiteral("Nobody"), 3, userPasswordVerifier(QStringLiteral("x")));
        gCurUser = 0; // the server's own user is the owner
        // Pending challenges are kept outside the fixture, so one left by an earlier test would
        // still be there under the same client number.
        netLoginForgetAll();
    }

    // Starts out as a refusal: -1 stands for no user, and the server has proved nothing.
    struct Outcome {
        int32_t user = -1;
        bool serverProved = false;
        QString challenge;
        QString proof;
    };

    // One whole login of the client against the server; the challenge and the proof as sent.
    static Outcome login(const QString& name, const QString& password)
    {
        Outcome out;
        NetLoginClient client;
        netLoginBegin(client, name, password);
        out.challenge = netLoginChallenge(clientId, name, client.clientNonce);
        out.proof = netLoginAnswer(client, out.challenge.split(netFieldSeparator));
        // A client that refuses the challenge answers with an empty string. Reading the fields
        // with value() then yields empty strings instead of running past the end of the list, and
        // the server still has to turn them down.
        const QStringList proof = out.proof.split(netFieldSeparator);
        QString signature;
        out.user = netLoginCheckProof(clientId, proof.value(1), proof.value(2), signature);
        out.serverProved = netLoginServerProved(client, signature);
        return out;
    }
};

TEST_F(ShareLoginTest, TheRightPasswordLogsInWhateverItsCaseAndNothingSecretTravels)
{
    // The account is "Clerk" and its verifier was made from "Secret", so both name and password
    // differ from the stored ones in case.
    const Outcome clerk = login(QStringLiteral("clerk"), QStringLiteral("SECRET"));
    EXPECT_EQ(clerk.user, 1);
    EXPECT_TRUE(clerk.serverProved);
    VerifierParts stored;
    ASSERT_TRUE(readPasswordVerifier(gDatabase.users[1].Password, stored));
    // Leaving off the first letter and ignoring case finds the password in any spelling. The two
    // stored keys are looked for in base64, the form in which the salt is sent.
    for (const QString& sent : { clerk.challenge, clerk.proof }) {
        EXPECT_FALSE(sent.contains(QStringLiteral("ecret"), Qt::CaseInsensitive)) << sent;
        EXPECT_FALSE(sent.contains(QString::fromLatin1(stored.storedKey.toBase64()))) << sent;
        EXPECT_FALSE(sent.contains(QString::fromLatin1(stored.serverKey.toBase64()))) << sent;
    }
    // The salt does travel: the client needs it to derive the same keys from the typed password.
    EXPECT_EQ(clerk.challenge.split(netFieldSeparator).value(1), QString::fromLatin1(stored.salt.toBase64()));
}

TEST_F(ShareLoginTest, OnlyAnActiveUserOfAGroupWithAccessWhoIsNotTheServersOwnGetsIn)
{
    // Guest has no password, so the empty one would let it in; only this flag makes its row below
    // a refusal.
    gDatabase.users[2].LoggedIn = -1; // the guest is logged in elsewhere
    // Owner, Former and Nobody give their right passwords, so their refusal has to come from the
    // account and not from a failed proof.
    const struct {
        const char* name;
        const char* password;
        int32_t user;
    } cases[] = {
        { "Clerk", "wrong", -1 },
        { "Clerk", "", -1 },
        { "Owner", "boss", -1 },   // the server's own user
        { "Former", "x", -1 },     // not active
        { "Nobody", "x", -1 },     // a group without access
        { "Guest", "", -1 },       // logged in already
        { "Stranger", "x", -1 },   // no such user
        { "first_free_user", "x", -1 }, // resolved by the server before the login, not here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = login(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        EXPECT_EQ(out.user, c.user);
        EXPECT_FALSE(out.serverProved);
    }
}

TEST_F(ShareLoginTest, AUserWithoutPasswordLogsInWithAnEmptyPasswordOnly)
{
    EXPECT_EQ(login(QStringLiteral("Guest"), QStringLiteral("guess")).user, -1);
    const Outcome guest = login(QStringLiteral("guest"), QString());
    EXPECT_EQ(guest.user, 2);
    EXPECT_TRUE(guest.serverProved);
}

TEST_F(ShareLoginTest, AMissingUserGetsAChallengeLikeAnyOther)
{
    // The three challenges share one client number and one nonce, so the salts can differ only
    // because of the name. The second request changes just the case of the name, which must not
    // change the salt.
    const QStringList missing
        = netLoginChallenge(clientId, QStringLiteral("Stranger"), QStringLiteral("abc")).split(netFieldSeparator);
    const QStringList again
        = netLoginChallenge(clientId, QStringLiteral("stranger"), QStringLiteral("abc")).split(netFieldSeparator);
    const QStringList guest
        = netLoginChallenge(clientId, QStringLiteral("Guest"), QStringLiteral("abc")).split(netFieldSeparator);
    ASSERT_EQ(missing.size(), 4);
    EXPECT_EQ(missing[0], QStringLiteral("challenge"));
    EXPECT_EQ(missing[1], again[1]) << "the same name always gets the same salt";
    EXPECT_NE(missing[1], guest[1]);
    EXPECT_EQ(missing[2], QString::number(passwordIterations()));
    // A different iteration count would tell a missing user from a real one.
    EXPECT_EQ(missing[2], guest[2]);
}

TEST_F(ShareLoginTest, AProofCountsOnceAndOnlyForItsOwnChallenge)
{
    NetLoginClient client;
    netLoginBegin(client, QStringLiteral("Clerk"), QStringLiteral("secret"));
    const QString challenge = netLoginChallenge(clientId, QStringLiteral("Clerk"), client.clientNonce);
    const QStringList proof = netLoginAnswer(client, challenge.split(netFieldSeparator)).split(netFieldSeparator);
    QString signature;
    // The refusal under client 8 must leave the challenge of client 7 pending, or the next check
    // could not succeed.
    EXPECT_EQ(netLoginCheckProof(clientId + 1, proof[1], proof[2], signature), -1) << "another client's challenge";
    EXPECT_EQ(netLoginCheckProof(clientId, proof[1], proof[2], signature), 1);
    EXPECT_EQ(netLoginCheckProof(clientId, proof[1], proof[2], signature), -1) << "replayed";

    // A client that left takes its challenge with it.
    netLoginChallenge(clientId, QStringLiteral("Clerk"), client.clientNonce);
    netLoginForget(clientId);
    EXPECT_EQ(netLoginCheckProof(clientId, proof[1], proof[2], signature), -1);
    // The successful check filled this same variable, so a refusal has to clear it and not leave
    // the old signature behind.
    EXPECT_TRUE(signature.isEmpty());
}

TEST_F(ShareLoginTest, TheClientAnswersNoChallengeItCannotTrust)
{
    NetLoginClient client;
    netLoginBegin(client, QStringLiteral("Clerk"), QStringLiteral("secret"));
    const QStringList good
        = netLoginChallenge(clientId, QStringLiteral("Clerk"), client.clientNonce).split(netFieldSeparator);
    // Copies the good challenge and replaces one field: 0 is the kind, 1 the salt, 2 the
    // iterations, 3 the nonce.
    const auto with = [&](int field, const QString& value) {
        QStringList changed = good;
        changed[field] = value;
        return changed;
    };
    const struct {
        const char* why;
        QStringList challenge;
    } cases[] = {
        { "a nonce not made from ours", with(3, QStringLiteral("someone") + good[3]) },
        { "our nonce alone", with(3, client.clientNonce) },
        { "no salt", with(1, QString()) },
        { "no iterations", with(2, QStringLiteral("0")) },
        { "iterations that would stall the program", with(2, QString::number(maxPasswordIterations() + 1)) },
        { "another kind of answer", with(0, QStringLiteral("welcome")) },
        { "too few fields", good.mid(0, 3) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(netLoginAnswer(client, c.challenge).isEmpty());
    }
    // The client has answered no challenge, so there is no login for which it could accept a
    // signature.
    EXPECT_FALSE(netLoginServerProved(client, QStringLiteral("AAAA")));
}

TEST_F(ShareLoginTest, TheHeadAClientReadsHoldsNoVerifierNotEvenItsOwnUsers)
{
    NetClient clerk;
    clerk.id = clientId;
    clerk.userIndex = 1;
    gNetState.netClients = { clerk };
    const QByteArray owner = gDatabase.users[0].Password.toUtf8();
    const QByteArray own = gDatabase.users[1].Password.toUtf8();
    // The owner's verifier stands in two places, so masking only the first occurrence would fail
    // the test.
    const QByteArray stored = "head" + owner + "\x08" + own + "tail" + owner;
    QByteArray sent = stored;
    EXPECT_TRUE(netServerReadFilter(clientId, headElementId, 0, &sent));
    ASSERT_EQ(sent.size(), stored.size()) << "the head keeps its layout";
    EXPECT_FALSE(sent.contains(owner));
    EXPECT_FALSE(sent.contains(own)) << "its keys would let a listener test guessed passwords";
    // The first verifier starts after the four bytes of "head". What replaces it must still read
    // as a verifier, yet no longer accept the owner's password.
    const QString masked = QString::fromUtf8(sent.mid(4, owner.size()));
    EXPECT_TRUE(isPasswordVerifier(masked));
    EXPECT_FALSE(verifyPassword(masked, QStringLiteral("boss")));

    QByteArray record = stored;
    EXPECT_TRUE(netServerReadFilter(clientId, headElementId + 100, 0, &record));
    EXPECT_EQ(record, stored) << "only the head holds users";
    // SetUp does not reset the client table, so the entry would stay for later tests.
    gNetState.netClients.clear();
}

} // namespace
