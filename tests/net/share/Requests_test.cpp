// A client's requests to its server: database actions and their answers, changes with and
// without the server's consent, the server's time; and a server's message to its clients.
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "net/DbAction.h"
#include "net/DbChangeSend.h"
#include "net/NetState.h"
#include "net/ShareRequests.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "support/SentMessages.h"

#include <QStringList>

#include <initializer_list>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Checks what a client sends to its server and how it takes the reply, and which clients a
// server's message reaches. SentMessages takes the place of the other end: it records each text
// sent and passes it to a lambda whose return value is the reply. A DBAC action carries a sequence
// number that the ACTR reply has to repeat, so the lambdas cut it out of the text they are given.
// The outcome is then read from the return value, gNetNewRecord, the log or the messages to the
// user. The separator between fields is character 8.
const QString sep(QChar(8));

// The fields joined as a message joins them.
QString joined(std::initializer_list<const char*> fields)
{
    QStringList parts;
    for (const char* field : fields)
        parts << QString::fromLatin1(field);
    // An empty last field still counts: {"new_record", "4", "1", "True", ""} ends with a
    // separator.
    return parts.join(QChar(8));
}

// The action's sequence number in a DBAC message.
QString sequenceOf(const QString& sent) { return sent.mid(4).section(QChar(8), 0, 0); }

// The kind is compared exactly, case included, so "error" and "Error" are two different kinds
// here; the text may stand anywhere in the row.
bool logged(const QString& kind, const QString& text)
{
    for (const LogRow& row : logWindowRows())
        if (row.kind == kind && row.text.contains(text))
            return true;
    return false;
}

class ClientRequests : public DatabaseFixture {
protected:
    ClientRequests()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gNetMode = 2;
        // Rows left by an earlier test would otherwise satisfy logged().
        resetLog();
    }
    void TearDown() override
    {
        gNetMode = 0;
        DatabaseFixture::TearDown();
    }

    // The "4" in the new_record actions names this same folder, so the two have to be changed
    // together.
    static constexpr int32_t firstFolder = 4;
};

TEST_F(ClientRequests, ANewRecordIsFetchedFromTheServerAndAQuietOneIsNotShown)
{
    // The record is put into the local database beforehand, so that the id in the reply leads to a
    // record that exists.
    const int32_t made = addRecord(firstFolder);
    // Noted after the record was added, so that the last check concerns the action alone.
    const int32_t shown = gDatabase.curRecord.Id;
    SentMessages sent([made](const QString& text) -> QString {
        // The reply's fields are the sequence number, 1 for success and the new record's id: for
        // action 7 and record 12 they are ACTR7, 1 and 12.
        return QStringLiteral("ACTR") + sequenceOf(text) + sep + QStringLiteral("1") + sep + QString::number(made);
    });
    const QString action = joined({"new_record", "4", "1", "True", ""});
    ASSERT_TRUE(netSendDbAction(action));
    ASSERT_EQ(sent.texts().size(), 1);
    EXPECT_EQ(sent.texts()[0], QStringLiteral("DBAC") + sequenceOf(sent.texts()[0]) + sep + action);
    EXPECT_EQ(gNetNewRecord.Id, made);
    EXPECT_EQ(gNetNewRecord.FolderId, firstFolder);
    EXPECT_EQ(gDatabase.curRecord.Id, shown);
}

TEST_F(ClientRequests, ARefusedActionReportsTheServersTextAndLeavesNoNewRecord)
{
    // A leftover id, so that -1 afterwards shows that the refused action cleared it.
    gNetNewRecord.Id = 77;
    SentMessages sent([](const QString& text) -> QString {
        // A 0 in the second field is a refusal, and the field behind it is the text that must
        // reach the log.
        return QStringLiteral("ACTR") + sequenceOf(text) + sep + QStringLiteral("0") + sep + QStringLiteral("No right here");
    });
    EXPECT_FALSE(netSendDbAction(joined({"new_record", "4", "1", "False", ""})));
    EXPECT_EQ(gNetNewRecord.Id, -1);
    EXPECT_TRUE(logged(QStringLiteral("error"), QStringLiteral("No right here")));
}

TEST_F(ClientRequests, AnActionWhileAnotherWaitsIsRefusedAndNothingIsSent)
{
    // Starts as true, so that false at the end also proves that the nested call was made.
    bool nestedResult = true;
    int sentBeforeNested = 0;
    // The lambda needs the object it is itself handed to, so it goes through this pointer, which
    // must be set before the first action is sent.
    SentMessages* outer = nullptr;
    SentMessages sent([&](const QString& text) -> QString {
        // The outer action is already recorded when the reply is asked for, so this is 1, and it
        // must still be 1 after the nested call.
        sentBeforeNested = int(outer->texts().size());
        nestedResult = netSendDbAction(joined({"del_recs", "4", "1", "9"}));
        return QStringLiteral("ACTR") + sequenceOf(text) + sep + QStringLiteral("1") + sep;
    });
    outer = &sent;
    EXPECT_TRUE(netSendDbAction(joined({"move_root", "5", "4", "0"})));
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(sent.texts().size(), size_t(sentBeforeNested));

    // Each action takes the next sequence number; the nesting is over.
    EXPECT_TRUE(netSendDbAction(joined({"move_root", "5", "4", "0"})));
    // The lambda tries its nested action during this call too, so a size of 2 shows that neither
    // attempt was sent. The numbers being consecutive shows that the refused attempt used none up.
    ASSERT_EQ(sent.texts().size(), 2);
    EXPECT_EQ(sequenceOf(sent.texts()[1]).toInt(), sequenceOf(sent.texts()[0]).toInt() + 1);
}

TEST_F(ClientRequests, AnActionThatCannotReachTheServerFailsAtOnce)
{
    SentMessages sent; // nobody answers: the engine reports the server gone
    EXPECT_FALSE(netSendDbAction(joined({"move_root", "5", "4", "0"})));
    EXPECT_EQ(sent.texts().size(), 1);
    EXPECT_TRUE(logged(QStringLiteral("error"), txGetText(1863, 0)));
}

TEST_F(ClientRequests, AnEditNeedsTheServersConsentOfTwelveCharacters)
{
    const struct {
        const char* name;
        const char* after; // what follows "DRES" and the sequence number
        bool consent;
    } cases[] = {
        {"padded to twelve", "", true},
        {"twelve and a refusal", "45, Boxes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetLog();
        SentMessages sent([&c](const QString& text) -> QString {
            // The bare consent is DRES and the number, filled with blanks to twelve characters.
            // Adding "45, Boxes" makes the reply longer, which turns it into a refusal whose extra
            // text is logged.
            return SentMessages::consentToEdits(text) + QString::fromLatin1(c.after);
        });
        const QString payload = QStringLiteral("rec_change_begin") + sep + QStringLiteral("45 46");
        EXPECT_EQ(netSendDbChange(payload, true, true), c.consent);
        ASSERT_EQ(sent.texts().size(), 1);
        // A change that waits for consent gets " -" behind its payload, while the plain change in
        // the next test goes out exactly as given.
        EXPECT_TRUE(sent.texts()[0].startsWith(QStringLiteral("DBCH") + payload + QStringLiteral(" -")));
        EXPECT_EQ(logged(QStringLiteral("Error"), QStringLiteral("45, Boxes")), !c.consent);
    }
}

TEST_F(ClientRequests, AChangeIsSentPlainlyOrNotAtAllWhileTheWindowIsRebuilt)
{
    SentMessages sent;
    const QString payload = QStringLiteral("rec_free") + sep + QStringLiteral("12") + sep + QStringLiteral("False");
    EXPECT_TRUE(netSendDbChange(payload, false));
    EXPECT_EQ(sent.texts(), QStringList{QStringLiteral("DBCH") + payload});

    // The flag is global, so it is set back before the last check. The single text counted there
    // is the one sent before the flag was set.
    gProgram.mainRebuilding = true;
    EXPECT_FALSE(netSendDbChange(payload, false));
    EXPECT_FALSE(netSendDbChange(payload, true));
    gProgram.mainRebuilding = false;
    EXPECT_EQ(sent.texts().size(), 1);
}

TEST_F(ClientRequests, AnEditWithoutAnAnswerTellsTheUser)
{
    SentMessages sent;
    EXPECT_FALSE(netSendDbChange(QStringLiteral("rec_change_begin") + sep + QStringLiteral("45"), true, true));
    // Here the user is told by a message, whereas the refusal above is looked for in the log.
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Can not take records - timeout")});
}

TEST_F(ClientRequests, TheServersTimeIsItsWholeAnswer)
{
    SentMessages sent([](const QString& text) -> QString {
        return text.startsWith(QStringLiteral("TIME")) ? QStringLiteral("TIME10:11:12") : QString();
    });
    // The leading TIME is part of the result, so a caller that wants the bare time has to cut it
    // off.
    EXPECT_EQ(askServer(QStringLiteral("TIME")), QStringLiteral("TIME10:11:12"));
    EXPECT_EQ(askServer(QStringLiteral("DATE")), QString()) << "no answer";
    // The words "server time" are added to whatever code is asked for, DATE included.
    EXPECT_EQ(sent.texts(), (QStringList{QStringLiteral("TIMEserver time"), QStringLiteral("DATEserver time")}));
}

TEST(ServerMessages, AMessageToTheOthersLeavesOutTheOneGiven)
{
    for (int32_t id : {1, 2, 3}) {
        NetClient client;
        client.id = id;
        gNetState.netClients.push_back(client);
    }
    // Skipping 2 leaves 1 and 3. Neither 0 nor -1 is the id of a client in the table, so with them
    // all three are reached.
    const struct {
        int32_t skip;
        std::vector<int32_t> reached;
    } cases[] = {{2, {1, 3}}, {0, {1, 2, 3}}, {-1, {1, 2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skip);
        SentMessages sent;
        netSendToOthers(c.skip, QStringLiteral("DONE"), QStringLiteral("new_root") + sep + QStringLiteral("8"));
        EXPECT_EQ(sent.destinations(), c.reached);
        // The code and the payload are joined without a separator. value(0) gives an empty string
        // if nothing was sent, so the check fails instead of reading past the end.
        EXPECT_EQ(sent.texts().value(0), QStringLiteral("DONEnew_root") + sep + QStringLiteral("8"));
    }
}

} // namespace
