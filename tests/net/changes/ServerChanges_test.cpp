// A server applies the changes of its clients: it checks the sender, locks, saves and passes
// the change on to the others.
#include "ChangesFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/TextCodec.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/Notifications.h"
#include "net/DbChangeApply.h"
#include "net/DbChangeSend.h"
#include "net/NetState.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/OpenScripts.h"
#include "store/PasswordVerifier.h"
#include "store/RecordValues.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"

namespace korva::testing {
namespace {

// Messages enter netApplyDbChange under the id of a client, and the tests read the locks, the
// stored data and what was sent. passedOn gives what went to the clients other than the sender,
// textsTo what went to one client. A changed record counts only from the holder of its lock, so
// many tests send rec_change_begin first and then clear netSent, which leaves just the effects of
// the step under test.
class ServerChanges : public ChangesFixture {
protected:
    void SetUp() override
    {
        ChangesFixture::SetUp();
        first = addRecord(folder, {{5, "first"}});
        second = addRecord(folder, {{5, "second"}});
        serve();
    }

    // A change goes to the other clients as its payload behind the four letters DBCH.
    static QString forwarded(const QString& payload) { return QStringLiteral("DBCH") + payload; }

    int32_t first = 0;
    int32_t second = 0;
};

// The negative number at the end of the list is the sender's sequence, not a record. With ids 11
// and 12, "11 12 -5" locks both records and goes on to the others as "11 12".
TEST_F(ServerChanges, ABeginLocksEveryRecordForTheSenderAndTellsTheOthersWithoutTheSequence)
{
    netApplyDbChange(annClient, message({QStringLiteral("rec_change_begin"),
                                    QString::number(first) + u' ' + QString::number(second) + QStringLiteral(" -5")}));
    // The lock is kept under the user's id, 2 for Ann, and not under the id of her connection.
    EXPECT_EQ(neRecordLockHolder(first), 2);
    EXPECT_EQ(neRecordLockHolder(second), 2);
    EXPECT_EQ(passedOn(annClient), QStringList{forwarded(message({QStringLiteral("rec_change_begin"),
                            QString::number(first) + u' ' + QString::number(second)}))});
}

// Locking is all or nothing. The first record is free, yet it must not stay locked when the second
// is refused, since the sender takes the whole request as failed and would not free it.
TEST_F(ServerChanges, ABeginIsRefusedAsAWholeWhenAnotherUserHoldsOneOfTheRecords)
{
    EXPECT_TRUE(neLockRecord(4, second));
    netApplyDbChange(annClient, message({QStringLiteral("rec_change_begin"),
                                    QString::number(first) + u' ' + QString::number(second) + QStringLiteral(" -6")}));
    EXPECT_EQ(neRecordLockHolder(first), -1);
    EXPECT_EQ(neRecordLockHolder(second), 4);
    EXPECT_TRUE(passedOn(annClient).isEmpty());
    // The refusal goes to the sender alone. Sequence -6 comes back as 6, filled up with spaces,
    // followed by the id of the record that stood in the way.
    const QStringList answers = netSent.textsTo(annClient);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers[0].startsWith(QStringLiteral("DRES6       ") + QString::number(second) + QStringLiteral(", ")))
        << answers[0];
}

// A lock is a step towards a change, so the right to change is checked here already. A user who
// can only read would otherwise keep others from working.
TEST_F(ServerChanges, ABeginOfAUserWhoMayOnlyReadIsRefused)
{
    netApplyDbChange(cidClient, message({QStringLiteral("rec_change_begin"), QString::number(first)}));
    EXPECT_EQ(neRecordLockHolder(first), -1);
    EXPECT_TRUE(passedOn(cidClient).isEmpty());
}

TEST_F(ServerChanges, ChangesOfAClientThatIsNotLoggedInAreDropped)
{
    // Client 21 is connected but has no user, shown by the -1. Client 99 is not added to the list,
    // which covers an id the server cannot look up.
    gNetState.netClients.push_back({21, {}, 0, {}, -1});
    for (const int32_t client : {21, 99}) {
        netApplyDbChange(client, message({QStringLiteral("rec_change_begin"), QString::number(first)}));
        EXPECT_EQ(neRecordLockHolder(first), -1) << client;
    }
}

// The lock belongs to user 4, so Ann's change is dropped without a trace: the text stays, the lock
// stays with its holder and the others hear nothing.
TEST_F(ServerChanges, AChangedRecordFromAClientThatDoesNotHoldItsLockIsIgnored)
{
    EXPECT_TRUE(neLockRecord(4, first));
    RecordData record = storedRecord(first);
    int16_t position = -2;
    qePutData(record, 5, QStringLiteral("overwritten"), position);
    netApplyDbChange(annClient, recordChanged(record));
    EXPECT_EQ(qeGetData(storedRecord(first), 5), QStringLiteral("first"));
    EXPECT_EQ(neRecordLockHolder(first), 4);
    EXPECT_TRUE(passedOn(annClient).isEmpty());
}

// The server takes the ordinary values from the client but decides on owner, stamps and rights
// itself. Ann sends values for all of them, and only field 5 may come through.
TEST_F(ServerChanges, AChangedRecordIsSavedForItsHolderWithTheServersOwnerAndStamps)
{
    // Noted before the change, so that the stored owner can be compared with it afterwards.
    const QString owner = qeGetData(storedRecord(first), fieldOwner);
    netApplyDbChange(annClient, message({QStringLiteral("rec_change_begin"), QString::number(first)}));
    netSent.clear();
    RecordData record = storedRecord(first);
    // A value holding the separator and a zero travels by position.
    const QString value = QStringLiteral("changed") + QChar(8) + QChar(0) + QStringLiteral("end");
    // Besides the real value the record claims a new owner, user 99 as creator and last changer,
    // and rights of its own.
    for (const auto& [field, text] : {std::pair{5, value}, {fieldOwner, QStringLiteral("2")},
             {fieldCreatedBy, QStringLiteral("99")}, {fieldChangedBy, QStringLiteral("99")},
             {-201, QStringLiteral("1")}, {-100005, QStringLiteral("3")}}) {
        int16_t position = -2;
        qePutData(record, field, text, position);
    }
    netApplyDbChange(annClient, recordChanged(record));

    const RecordData stored = storedRecord(first);
    EXPECT_EQ(qeGetData(stored, 5), value);
    EXPECT_EQ(qeGetData(stored, fieldOwner), owner);
    // The second record was made in the same way and is untouched, so its creator is the one
    // expected here. The 99 must not appear.
    EXPECT_EQ(qeGetData(stored, fieldCreatedBy), qeGetData(storedRecord(second), fieldCreatedBy));
    // The last changer is the user of the sending connection, whatever the record claims.
    EXPECT_EQ(qeGetData(stored, fieldChangedBy), QStringLiteral("2"));
    // Ann lacks full rights, so the rights fields she sent are left out and stay empty as before.
    EXPECT_EQ(qeGetData(stored, -201), QString());
    EXPECT_EQ(qeGetData(stored, -100005), QString());
    EXPECT_EQ(neRecordLockHolder(first), -1);
    // The others receive the record as it was stored, with the server's corrections, not the text
    // that Ann sent. Their copies thus agree with the file.
    EXPECT_EQ(passedOn(annClient), QStringList{forwarded(recordChanged(stored))});
}

// This is the counterpart to Ann's attempt: the same two rights fields are kept when the sender
// has full rights.
TEST_F(ServerChanges, AUserWithFullRightsMayChangeTheRecordsRights)
{
    netApplyDbChange(bossClient, message({QStringLiteral("rec_change_begin"), QString::number(first)}));
    RecordData record = storedRecord(first);
    int16_t position = -2;
    qePutData(record, -201, QStringLiteral("1"), position);
    // The position is set back, so the second field does not start from where the first was put.
    position = -2;
    qePutData(record, -100005, QStringLiteral("1"), position);
    netApplyDbChange(bossClient, recordChanged(record));
    EXPECT_EQ(qeGetData(storedRecord(first), -201), QStringLiteral("1"));
    EXPECT_EQ(qeGetData(storedRecord(first), -100005), QStringLiteral("1"));
}

// The lock covers one record in its folder and with its form. Each case changes one of the three
// inside the packed record, while the message still names the locked record.
TEST_F(ServerChanges, ARecordSentInPlaceOfTheLockedOneIsNotSavedAndItsLockIsFreed)
{
    const int32_t otherFolder = addFolder(mainFolderId, QStringLiteral("Other"));
    const struct {
        const char* what;
        int32_t id;
        int32_t folderId;
        int32_t formId;
    } cases[] = {
        {"another record", second, folder, 1},
        {"another folder", first, otherFolder, 1},
        {"another form", first, folder, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new lock, because the case before it ended with the lock freed.
        netApplyDbChange(annClient, message({QStringLiteral("rec_change_begin"), QString::number(first)}));
        netSent.clear();
        RecordData record = storedRecord(first);
        int16_t position = -2;
        qePutData(record, 5, QStringLiteral("smuggled"), position);
        record.Id = c.id;
        record.FolderId = c.folderId;
        record.FormId = c.formId;
        // The message is put together by hand so that its outer id stays that of the locked
        // record, whatever id the packed record carries.
        netApplyDbChange(annClient, message({QStringLiteral("rec_changed"), QString::number(first),
                                        QStringLiteral("False"), netPackRecordText(record)}));
        EXPECT_EQ(qeGetData(storedRecord(first), 5), QStringLiteral("first"));
        EXPECT_EQ(qeGetData(storedRecord(second), 5), QStringLiteral("second"));
        EXPECT_EQ(neRecordLockHolder(first), -1);
        // The others had been told of the lock, so they must hear that it is gone, though nothing
        // was changed. Without this the record would stay locked on their side.
        EXPECT_EQ(passedOn(annClient), QStringList{forwarded(recordFree(first))});
    }
}

// Full rights do not replace the lock: Boss cannot free what Ann holds. Only Ann's own message
// frees the record and is passed on.
TEST_F(ServerChanges, AFreedRecordLeavesItsLockOnlyForItsHolder)
{
    netApplyDbChange(annClient, message({QStringLiteral("rec_change_begin"), QString::number(first)}));
    netSent.clear();
    netApplyDbChange(bossClient, recordFree(first));
    EXPECT_EQ(neRecordLockHolder(first), 2);
    netApplyDbChange(annClient, recordFree(first));
    EXPECT_EQ(neRecordLockHolder(first), -1);
    EXPECT_EQ(passedOn(annClient), QStringList{forwarded(recordFree(first))});
}

// Ann may change records in this folder, but not the folder itself. From Boss the same message is
// stored in all its parts and goes on unaltered.
TEST_F(ServerChanges, AFolderChangeNeedsFullRightsOnTheFolder)
{
    const QString change = message({QStringLiteral("root_changed"), QString::number(folder),
        txEncodeString(QStringLiteral("Renamed")), QStringLiteral("255"), txEncodeString(QStringLiteral("star")),
        txEncodeString(params({{"root_note", "kept"}}))});
    netApplyDbChange(annClient, change);
    EXPECT_EQ(storedFolder(folder).Name, QStringLiteral("Shared"));
    EXPECT_TRUE(passedOn(annClient).isEmpty());

    netApplyDbChange(bossClient, change);
    const FolderInfo stored = storedFolder(folder);
    EXPECT_EQ(stored.Name, QStringLiteral("Renamed"));
    EXPECT_EQ(stored.Colour, 255);
    EXPECT_EQ(stored.IconKey, QStringLiteral("star"));
    EXPECT_EQ(ParGet(stored.Params, QStringLiteral("root_note")), QStringLiteral("kept"));
    EXPECT_EQ(passedOn(bossClient), QStringList{forwarded(change)});
}

// The change must be stored before it is passed on. With the order turned round, a failed write
// would leave the clients with a name that the file does not have.
TEST_F(ServerChanges, AFolderChangeThatCannotBeStoredIsNotPassedOn)
{
    const QString change = message({QStringLiteral("root_changed"), QString::number(folder),
        txEncodeString(QStringLiteral("Renamed")), QStringLiteral("255"), txEncodeString(QStringLiteral("star")),
        txEncodeString(QString())});
    {
        // The limit holds only inside this block, so the checks that follow run without it.
        const FileSizeLimit fullDisk(0);
        netApplyDbChange(bossClient, change);
    }
    EXPECT_EQ(storedFolder(folder).Name, QStringLiteral("Shared"));
    EXPECT_TRUE(passedOn(bossClient).isEmpty()) << "the others would show a change the database does not hold";
}

// The head's list of names decides. An undeclared name is neither stored nor passed on, so a
// client cannot add variables of its own.
TEST_F(ServerChanges, OnlyADeclaredStaticVariableIsSetKeptAndPassedOn)
{
    gDatabase.head.StaticVarNames = QStringLiteral("shared");
    const QString undeclared = message({QStringLiteral("stat"), QStringLiteral("other"), QStringLiteral("x")});
    netApplyDbChange(annClient, undeclared);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("svar_other")), QString());
    EXPECT_TRUE(passedOn(annClient).isEmpty());

    const QString declared = message({QStringLiteral("stat"), QStringLiteral("shared"), QStringLiteral("42")});
    netApplyDbChange(annClient, declared);
    EXPECT_EQ(pvGetVarValue(gDatabase.staticVars, QStringLiteral("shared")), QStringLiteral("42"));
    // The value is also kept in the head's parameters under "svar_" and the name, beside the copy
    // in memory that scripts read.
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("svar_shared")), QStringLiteral("42"));
    EXPECT_EQ(passedOn(annClient), QStringList{forwarded(declared)});
}

// Three attempts: a proper verifier for another user, a plain password for the sender's own user,
// and a proper verifier for that user. Only the third is taken. The message carries the user's
// index in the list of users, the same one used to read the result.
TEST_F(ServerChanges, ANewPasswordIsTakenOnlyForTheSendersOwnUser)
{
    const QString verifier = makePasswordVerifier(QStringLiteral("secret"));
    const QString before = gDatabase.users[size_t(cid)].Password;
    netApplyDbChange(annClient, message({QStringLiteral("new_pass"), QString::number(cid), verifier}));
    EXPECT_EQ(gDatabase.users[size_t(cid)].Password, before);
    netApplyDbChange(annClient, message({QStringLiteral("new_pass"), QString::number(ann), QStringLiteral("secret")}));
    EXPECT_EQ(gDatabase.users[size_t(ann)].Password, QString());
    netApplyDbChange(annClient, message({QStringLiteral("new_pass"), QString::number(ann), verifier}));
    EXPECT_EQ(gDatabase.users[size_t(ann)].Password, verifier);
}

// The sender's name is set by the server. Ann signs as Boss, but the message goes on with Ann in
// the fifth field. The server is not among the addressees, so nothing is shown here.
TEST_F(ServerChanges, AMessageIsPassedOnNamingItsSenderAndShownHereOnlyWhenAddressedHere)
{
    const int32_t before = notifyCount();
    netApplyDbChange(annClient, message({QStringLiteral("msg"), QStringLiteral("to Cid"), QString(),
                                    QStringLiteral("Cid"), QStringLiteral("Boss")}));
    EXPECT_EQ(notifyCount(), before);
    EXPECT_EQ(passedOn(annClient), QStringList{forwarded(message({QStringLiteral("msg"), QStringLiteral("to Cid"), QString(),
                            QStringLiteral("Cid"), QStringLiteral("Ann")}))});

    // Addressees are parted by commas, and neither spaces nor capitals matter: " cid , admin "
    // names Cid as well as the server's user Admin.
    netApplyDbChange(annClient, message({QStringLiteral("msg"), QStringLiteral("hello"), QString(),
                                    QStringLiteral(" cid , admin ")}));
    ASSERT_EQ(notifyCount(), before + 1);
    EXPECT_EQ(gMainWindowState.notifications.back().Text, QStringLiteral("hello"));
    EXPECT_EQ(gMainWindowState.notifications.back().Kind, QStringLiteral("netmsg"));
}

// From Ann the message itself still goes out, but with its third field emptied, so neither the
// server nor the clients that receive it are blocked.
TEST_F(ServerChanges, OnlyAnAdministratorsMessageBlocksOrUnblocks)
{
    netApplyDbChange(annClient, message({QStringLiteral("msg"), QString(), QStringLiteral("blc"), QString()}));
    EXPECT_FALSE(gProgram.serverBlocked);
    EXPECT_EQ(passedOn(annClient), QStringList{forwarded(message({QStringLiteral("msg"), QString(), QString(), QString(),
                            QStringLiteral("Ann")}))});

    // The same message from Boss does take effect, and only the matching "ubl" lifts it.
    netApplyDbChange(bossClient, message({QStringLiteral("msg"), QString(), QStringLiteral("blc"), QString()}));
    EXPECT_TRUE(gProgram.serverBlocked);
    netApplyDbChange(bossClient, message({QStringLiteral("msg"), QString(), QStringLiteral("ubl"), QString()}));
    EXPECT_FALSE(gProgram.serverBlocked);
}

// The script runs before the message is shown or acted on. It sees the server's idea of the
// sender, and it can stop both the notification and the block.
TEST_F(ServerChanges, TheMessageScriptSeesTheSenderAndMayCancel)
{
    pvLoadActionCommands();
    gDatabase.head.GlobalVarNames = QStringLiteral("seen");
    neLoadGlobalVars();
    ActionLine keep;
    keep.Code = QStringLiteral("var_strn");
    keep.P[0] = QStringLiteral("seen");
    // The text joins sender and message, so "Ann/hi" shows in one value that both were filled in
    // and that the claimed name "Forged" was not used.
    keep.P[1] = QStringLiteral("[$from]/[$text]");
    ParSet(gDbHead.Params, QStringLiteral("netmsg_script"), pvBuildActionLine(keep));
    const int32_t before = notifyCount();
    netApplyDbChange(annClient, message({QStringLiteral("msg"), QStringLiteral("hi"), QString(), QString(),
                                    QStringLiteral("Forged")}));
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("seen")), QStringLiteral("Ann/hi"));
    EXPECT_EQ(notifyCount(), before + 1);

    // The second script replaces the first and sets the variable "cancel" to 1, the sign that the
    // message is to go no further.
    ActionLine cancel;
    cancel.Code = QStringLiteral("var_strn");
    cancel.P[0] = QStringLiteral("cancel");
    cancel.P[1] = QStringLiteral("1");
    ParSet(gDbHead.Params, QStringLiteral("netmsg_script"), pvBuildActionLine(cancel));
    // Boss is entitled to block, so only the script can be the reason that nothing happens here.
    netApplyDbChange(bossClient, message({QStringLiteral("msg"), QStringLiteral("hi"), QStringLiteral("blc"), QString()}));
    EXPECT_EQ(notifyCount(), before + 1);
    EXPECT_FALSE(gProgram.serverBlocked);
}

} // namespace
} // namespace korva::testing
