/*
 * Exercises pvBeginRecordEdit through the state it reads and leaves: the net mode, the ids in
 * gDatabase.changingRecs and the lock entries kept beside them. Each test sets gNetMode, passes a
 * list of ids and then looks at the texts SentMessages caught. The id list and the locks outlive a
 * test, so they are emptied before the next one starts.
 */
#include "ScriptFixture.h"

#include "actions/RecordEditBegin.h"
#include "net/DbChangeSend.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/RecordLocks.h"
#include "support/SentMessages.h"

using namespace korva;
using namespace korva::testing;

namespace {

class RecordEditTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        gDatabase.changingRecs.clear();
        gDatabase.recLocks.clear();
        gDatabase.recLockCount = 0;
    }

    // The server consents to every edit the client asks for.
    SentMessages sent{SentMessages::consentToEdits};
};

// Character 8 ends the message name; the record ids follow it.
const QString changeBegin = QStringLiteral("DBCHrec_change_begin") + QChar(8);

TEST_F(RecordEditTest, TheScriptInputRecordIsGrantedWithoutAsking)
{
    gNetMode = 2;
    EXPECT_TRUE(pvBeginRecordEdit(QStringLiteral("-88")));
    EXPECT_TRUE(sent.texts().isEmpty());
    EXPECT_TRUE(gDatabase.changingRecs.isEmpty());
}

TEST_F(RecordEditTest, RecordsBeingChangedAreGrantedAtOnce)
{
    gNetMode = 2;
    // The request below names the same ids in the other order, so the match must go by id and not
    // by the whole text.
    gDatabase.changingRecs = QStringLiteral("12 30");
    EXPECT_TRUE(pvBeginRecordEdit(QStringLiteral("30 12")));
    EXPECT_TRUE(sent.texts().isEmpty());
}

TEST_F(RecordEditTest, AClientAsksTheServerForTheWholeList)
{
    gNetMode = 2;
    gDatabase.changingRecs = QStringLiteral("12");
    EXPECT_TRUE(pvBeginRecordEdit(QStringLiteral("12 13 14")));
    ASSERT_EQ(sent.texts().size(), 1);
    EXPECT_TRUE(sent.texts()[0].startsWith(changeBegin + QStringLiteral("12 13 14 -")));
    EXPECT_EQ(gDatabase.changingRecs, QStringLiteral("12 13 14"));
    // Record 12 was in the list already but had no lock entry, so the count goes from 0 to 3.
    EXPECT_EQ(gDatabase.recLockCount, 3);
}

TEST_F(RecordEditTest, AServerGrantsAndTellsItsClients)
{
    // Records the user may not read do not refuse the list.
    gNetMode = 1;
    sent.listen();
    EXPECT_TRUE(pvBeginRecordEdit(QStringLiteral("40 41")));
    EXPECT_EQ(sent.texts(), QStringList{QStringLiteral("DBCHrec_change_begin") + QChar(8) + QStringLiteral("40 41")});
    EXPECT_EQ(gDatabase.changingRecs, QStringLiteral("40 41"));
    ASSERT_EQ(gDatabase.recLockCount, 2);
    EXPECT_EQ(gDatabase.recLocks[0].UserId, 0); // no users: the defined "nobody" id
    // Record 41 is held already, so asking again adds no lock.
    EXPECT_TRUE(pvBeginRecordEdit(QStringLiteral("41")));
    EXPECT_EQ(gDatabase.recLockCount, 2);
}

} // namespace
