/*
 * Makes records through qeNewRecord and compares what it returns with what is stored in the file.
 * A call first checks folder, rights and limits, then creates the record, fills in defaults or the
 * given initial values, saves it and lists it in its folder. The outcome is told by the returned
 * id and by gDatabase.newRecordDone. Tests change form elements, groups and folders directly in
 * the global model beforehand, so that each value in the record can be traced to one setting. The
 * last test covers a network client, which sends a request instead of creating anything.
 */
#include "RecordsFixture.h"

#include "base/TextCodec.h"
#include "store/Database.h"
#include "store/FolderLimits.h"
#include "store/NewRecord.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "support/SentMessages.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace korva {
namespace {

using testing::adminIndex;
using testing::firstFolder;
using testing::params;
using testing::standardIndex;

class NewRecordTest : public testing::RecordsFixture {
protected:
    // Makes a record of form 1 without messages, without showing it and without the record window.
    // Tests that need one of those call qeNewRecord themselves.
    RecordData addQuietly(int32_t folderId, int32_t userIndex = adminIndex, const QString& initial = {})
    {
        return qeNewRecord(folderId, 1, userIndex, true, true, initial, false);
    }
};

TEST_F(NewRecordTest, NewRecordTakesDefaultsListEntriesDatesAndCounters)
{
    testing::SentMessages netSent{testing::SentMessages::consentToEdits};
    netSent.listen();
    const int32_t defaulted = addElement(ElText, {});
    FormDef& form = formAt(0);
    // Only the first entry of the two lists below counts; the second is filler.
    form.DefaultCount = 1;
    form.DefaultFieldIds = {defaulted, 0};
    form.DefaultTexts = {QStringLiteral("from the form"), {}};
    const int32_t colours = addElement(ElCombo, params({{"combo_type", "0"}, {"liststr", "red\r\ngreen"}}));
    const int32_t single = addElement(ElCombo, params({{"combo_type", "0"}, {"liststr", "red"}}));
    // "ttype" 3 gives a date and 4 a time, but only with "initdatetime" at 1. The element with 2
    // stays empty in a new record.
    const int32_t today = addElement(ElText, params({{"initdatetime", "1"}, {"ttype", "3"}}));
    const int32_t now = addElement(ElText, params({{"initdatetime", "1"}, {"ttype", "4"}}));
    const int32_t later = addElement(ElText, params({{"initdatetime", "2"}, {"ttype", "3"}}));
    // The counter remembers the last number given. From 41 the record gets 42, and 42 is written
    // back to the element, so the next record gets 43.
    const int32_t counter = addElement(ElValueButton, params({{"doing", "5"}, {"rec_uid", "41"}}));
    // The count before the call is also the position at which the new id has to appear, as records
    // are added at the end of the list.
    const int32_t before = storedFolder(firstFolder).RecordCount;

    const RecordData made = addQuietly(firstFolder);
    ASSERT_GT(made.Id, 0);
    // -1 reports success; after a refusal the value is 0.
    EXPECT_EQ(gDatabase.newRecordDone, -1);

    // Read back from the file, so the checks below cover what was saved and not just the returned
    // copy.
    const RecordData stored = storedRecord(made.Id);
    EXPECT_EQ(stored.FolderId, firstFolder);
    EXPECT_EQ(stored.FormId, 1);
    EXPECT_EQ(qeGetData(stored, defaulted), "from the form");
    EXPECT_EQ(qeGetData(stored, colours), "red");
    EXPECT_EQ(qeGetData(stored, single), "") << "a list without a line break gives no first entry";
    EXPECT_EQ(qeGetData(stored, today), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Eight characters are a time with seconds, such as 12:34:56.
    EXPECT_EQ(qeGetData(stored, now).size(), 8);
    EXPECT_EQ(qeGetData(stored, later), "");
    EXPECT_EQ(qeGetData(stored, counter), "42");
    EXPECT_EQ(ParGet(element(counter).Params, QStringLiteral("rec_uid")), "42");
    EXPECT_EQ(qeGetData(stored, fieldOwner), "1");
    EXPECT_EQ(qeGetData(stored, fieldCreatedBy), "1");
    EXPECT_EQ(qeGetData(stored, fieldChangedBy), "1");
    // Nineteen characters are a date of ten, a separator and a time of eight.
    EXPECT_EQ(qeGetData(stored, fieldCreatedAt).size(), 19);

    const FolderInfo folder = storedFolder(firstFolder);
    ASSERT_EQ(folder.RecordCount, before + 1);
    EXPECT_EQ(folder.RecordIds[size_t(before)], made.Id);
    // The fields of the message are separated by the character with code 8: the action, the folder
    // and the new record.
    EXPECT_EQ(netSent.texts().last(), QStringLiteral("DONEnew_record\x08") + QString::number(firstFolder) + QChar(8)
                                   + QString::number(made.Id));

    EXPECT_EQ(qeGetData(addQuietly(firstFolder), counter), "43") << "counters only grow";
}

TEST_F(NewRecordTest, ElementsChangedBetweenTwoRecordsGiveTheSecondWhatTheyNowSay)
{
    const int32_t colours = addElement(ElCombo, params({{"combo_type", "0"}, {"liststr", "red\r\ngreen"}}));
    const int32_t today = addElement(ElText, params({{"initdatetime", "1"}, {"ttype", "3"}}));
    const int32_t plain = addElement(ElText, params({{"ttype", "4"}}));
    // A text element ignores its list, so it stays empty until its kind is changed below.
    const int32_t turned = addElement(ElText, params({{"combo_type", "0"}, {"liststr", "one\r\ntwo"}}));
    const RecordData first = addQuietly(firstFolder);
    ASSERT_GT(first.Id, 0);
    EXPECT_EQ(qeGetData(first, colours), "red");
    EXPECT_EQ(qeGetData(first, today).size(), 10);
    EXPECT_EQ(qeGetData(first, plain), "");
    EXPECT_EQ(qeGetData(first, turned), "");

    // The elements are altered directly, with no call that announces it. Anything remembered from
    // the first record has to be noticed as outdated: a changed list, a switch turned off, a
    // replaced parameter text and a changed kind.
    ParSet(element(colours).Params, QStringLiteral("liststr"), QStringLiteral("blue\r\nred"));
    ParSet(element(today).Params, QStringLiteral("initdatetime"), QStringLiteral("0"));
    // A text put in whole, and a kind changed with the text left alone.
    element(plain).Params = params({{"initdatetime", "1"}, {"ttype", "4"}});
    element(turned).Kind = ElCombo;
    const RecordData second = addQuietly(firstFolder);
    ASSERT_GT(second.Id, 0);
    EXPECT_EQ(qeGetData(second, colours), "blue");
    EXPECT_EQ(qeGetData(second, today), "");
    EXPECT_EQ(qeGetData(second, plain).size(), 8);
    EXPECT_EQ(qeGetData(second, turned), "one");
}

// Once initial values are given, they are used instead of the form's defaults and the first list
// entry. The counter gives no number either: the field stays empty and the element remains at 41.
TEST_F(NewRecordTest, InitialValuesReplaceDefaultsAndGiveNoCounterNumber)
{
    const int32_t text = addElement(ElText, {});
    const int32_t amount = addElement(ElText, params({{"ttype", "5"}}));
    const int32_t colours = addElement(ElCombo, params({{"combo_type", "0"}, {"liststr", "red\r\ngreen"}}));
    const int32_t counter = addElement(ElValueButton, params({{"doing", "5"}, {"rec_uid", "41"}}));
    FormDef& form = formAt(0);
    form.DefaultCount = 1;
    form.DefaultFieldIds = {text, 0};
    form.DefaultTexts = {QStringLiteral("default"), {}};

    // A user whose locale writes a decimal comma still stores numbers with a point.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString initial;
    // Initial values are keyed by "el" and the element's id, and encoded so that they can stand
    // inside a parameter string.
    ParSet(initial, QStringLiteral("el") + QString::number(text), txEncodeString(QStringLiteral("abc")));
    ParSet(initial, QStringLiteral("el") + QString::number(amount), txEncodeString(QStringLiteral("1234.5")));
    ParSet(initial, QStringLiteral("el") + QString::number(colours), txEncodeString(QStringLiteral("blue")));
    const RecordData made = addQuietly(firstFolder, adminIndex, initial);
    // Put back before the first ASSERT, which would leave the test early and keep the German
    // locale for the tests after it.
    QLocale::setDefault(saved);

    ASSERT_GT(made.Id, 0);
    const RecordData stored = storedRecord(made.Id);
    EXPECT_EQ(qeGetData(stored, text), "abc");
    EXPECT_EQ(qeGetData(stored, amount), "1234.5");
    EXPECT_EQ(qeGetData(stored, colours), "blue");
    EXPECT_EQ(qeGetData(stored, counter), "");
    EXPECT_EQ(ParGet(element(counter).Params, QStringLiteral("rec_uid")), "41");
}

TEST_F(NewRecordTest, OwnerIsTheActingUserOnlyWhenTheirGroupOwnsWhatItAdds)
{
    // The creator is the acting user, with id 2, but the owner is the first user, with id 1, as
    // long as the group has no "owner" setting.
    const RecordData byStandard = addQuietly(firstFolder, standardIndex);
    ASSERT_GT(byStandard.Id, 0);
    EXPECT_EQ(qeGetData(byStandard, fieldOwner), "1") << "the first user owns it";
    EXPECT_EQ(qeGetData(byStandard, fieldCreatedBy), "2");

    // With the setting on the acting user's group, the next record belongs to user 2.
    ParSet(gDatabase.groups[1].Params, QStringLiteral("owner"), QStringLiteral("1"));
    EXPECT_EQ(qeGetData(addQuietly(firstFolder, standardIndex), fieldOwner), "2");
}

// Goes through the reasons for turning a record down. A refusal has to leave no trace: no id, no
// new element and nothing in the folder's list.
TEST_F(NewRecordTest, RefusalsCreateNothing)
{
    const int32_t page = addFolder(params({{"root_content_type", "2"}}));
    const int32_t typed = addFolder(params({{"root_rectype", "12"}}));
    const int32_t readOnly = addFolder(params({{"!c", "1"}, {"2!g", "1"}}));
    // The record type 12 that the folder demands has to exist, because the message names it: the
    // placeholder [*] becomes "Parts".
    formAt(1).Id = 12; // a second form
    formAt(1).Name = QStringLiteral("Parts");
    gDatabase.head.FormCount = 2;
    const struct {
        const char* name;
        int32_t folder;
        bool quiet;
        int32_t userIndex;
        QString message;
        int16_t accessRefused;
    } cases[] = {
        {"main folder, even when quiet", mainFolderId, true, adminIndex, txGetText(557, 0), 0},
        {"folder shown as a page", page, false, adminIndex, txGetText(2397, 0), 0},
        {"folder shown as a page, also when quiet", page, true, adminIndex, txGetText(2397, 0), 0},
        {"folder of another record type", typed, true, adminIndex,
            txGetText(3065, 1).replace(QStringLiteral("[*]"), QStringLiteral("Parts")), 0},
        {"folder the user may only read", readOnly, true, standardIndex, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gDatabase.accessRefused = 0;
        takeMessages();
        // The highest element number before the call. If it is unchanged afterwards, the refusal
        // came before anything was created.
        const int32_t elements = highestElement();
        const RecordData made = qeNewRecord(c.folder, 1, c.userIndex, c.quiet, true, {}, false);
        EXPECT_EQ(made.Id, 0);
        EXPECT_EQ(gDatabase.newRecordDone, 0);
        EXPECT_EQ(gDatabase.accessRefused, c.accessRefused);
        EXPECT_EQ(highestElement(), elements) << "no element was made";
        EXPECT_EQ(storedFolder(c.folder).RecordCount, 0);
        const QStringList shown = takeMessages();
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        else
            EXPECT_EQ(shown, QStringList{c.message});
    }
    // Puts back the single form that the fixture started with.
    formAt(1) = FormDef{};
    gDatabase.head.FormCount = 1;
}

TEST_F(NewRecordTest, AMadeRecordReachesTheFileWithItsFirstSave)
{
    const int32_t field = addElement(ElText, {});
    // Creating a record hands out an id but writes nothing, so loading that id fails until the
    // record is saved.
    const RecordData unsaved = qeCreateRecord(1);
    ASSERT_GT(unsaved.Id, 0);
    RecordData none;
    EXPECT_FALSE(neLoadQeRec(unsaved.Id, none, true, true)) << "nothing is written before the save";

    RecordData record = qeCreateRecord(1);
    EXPECT_GT(record.Id, unsaved.Id) << "an id is given once, written or not";
    record.FolderId = firstFolder;
    int16_t position = -2;
    qePutData(record, field, QStringLiteral("first"), position);
    // Taken before the first save, so it doesn't know that the record has since been written.
    // Saving it later has to update the stored record, which then reads "second".
    RecordData copy = record;
    ASSERT_TRUE(neSaveQeRec(record, -1));
    RecordData loaded;
    ASSERT_TRUE(neLoadQeRec(record.Id, loaded, true, true));
    EXPECT_EQ(qeGetData(loaded, field), QStringLiteral("first"));
    // Saving a later record doesn't bring the unsaved one into the file.
    EXPECT_FALSE(neLoadQeRec(unsaved.Id, loaded, true, true));

    position = -2;
    qePutData(copy, field, QStringLiteral("second"), position);
    ASSERT_TRUE(neSaveQeRec(copy, -1)) << "a copy taken before the first save still saves";
    ASSERT_TRUE(neLoadQeRec(record.Id, loaded, true, true));
    EXPECT_EQ(qeGetData(loaded, field), QStringLiteral("second"));
}

TEST_F(NewRecordTest, FolderLimitsCountWhatIsAddedAndNameTheLimit)
{
    FolderInfo folder = storedFolder(firstFolder);
    // One below the limit of 2000000: adding one record just reaches it and is allowed, while
    // adding two would make 2000001 and is refused. The third argument suppresses the message but
    // not the refusal.
    folder.RecordCount = 1999999;
    EXPECT_TRUE(qeCanAddRecords(folder, 1, false, true));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(qeCanAddRecords(folder, 2, false, true));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(800, 0).replace(QStringLiteral("[*]"), QStringLiteral("2000000"))});
    EXPECT_FALSE(qeCanAddRecords(folder, 2, true, true));
    EXPECT_TRUE(takeMessages().isEmpty());

    // 511 and one more make 512, which is still allowed; from 512 a further subfolder is refused.
    folder.SubFolderCount = 511;
    EXPECT_TRUE(qeCanAddSubFolders(folder, 1, true));
    folder.SubFolderCount = 512;
    EXPECT_FALSE(qeCanAddSubFolders(folder, 1, true));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(800, 1).replace(QStringLiteral("[*]"), QStringLiteral("512"))});

    // The disk check runs unless the caller did it; refusing it refuses the record.
    setFreeSpaceProbe([](const QString&) { return int64_t(1000); });
    // Emptied so that the record limit can't be the cause. Only the last argument differs between
    // the two calls: false runs the disk check, which fails with 1000 bytes free, and true skips
    // it.
    folder.RecordCount = 0;
    EXPECT_FALSE(qeCanAddRecords(folder, 1, true, false));
    EXPECT_TRUE(qeCanAddRecords(folder, 1, true, true));
}

TEST_F(NewRecordTest, AnEmptyFolderTakesATableStyleOfTheRecordsForm)
{
    DbHead& head = gDbHead;
    head.TableStyleCount = 2;
    // This style belongs to form 7 and has to be passed over, although it comes first; the record
    // is of form 1, so the folder takes 1002.
    head.TableStyles[0] = params({{"ts_id", "1001"}, {"ts_form_id", "7"}});
    head.TableStyles[1] = params({{"ts_id", "1002"}, {"ts_form_id", "1"}});
    const int32_t folderId = addFolder();
    ASSERT_GT(addQuietly(folderId).Id, 0);
    EXPECT_EQ(storedFolder(folderId).TableStyleId, 1002);

    // A folder that already holds records keeps its style.
    head.TableStyles[1] = params({{"ts_id", "1003"}, {"ts_form_id", "1"}});
    // Style 1002 is no longer in the list, so choosing again would give 1003. The folder keeping
    // 1002 shows that no new choice was made.
    ASSERT_GT(addQuietly(folderId).Id, 0);
    EXPECT_EQ(storedFolder(folderId).TableStyleId, 1002);
}

// Here the record is shown after it is made. It becomes the current record and is marked as being
// edited by the acting user, whose id is 1.
TEST_F(NewRecordTest, ShownRecordIsTakenIntoEditingForTheActingUser)
{
    // The folder is made the current one first, as it would be when a user adds a record to the
    // folder on screen.
    neLoadRoot(firstFolder, gDatabase.curFolder, true);
    const RecordData made = qeNewRecord(firstFolder, 1, adminIndex, false, false, {}, false);
    ASSERT_GT(made.Id, 0);
    EXPECT_EQ(gDatabase.curRecord.Id, made.Id);
    EXPECT_EQ(qeGetData(gDatabase.curRecord, fieldEditingUser), "1");
    EXPECT_TRUE(neRecBeingChanged(made.Id));
}

TEST_F(NewRecordTest, ThroughTheRecordWindowTheConfirmedRecordIsLoadedAgain)
{
    // The last argument sends the new record through the record window before it is returned.
    const RecordData made = qeNewRecord(firstFolder, 1, adminIndex, false, true, {}, true);
    ASSERT_GT(made.Id, 0);
    // The returned record holds no pool slot, the same state that neInitRecord gives to a fresh
    // one.
    EXPECT_EQ(made.PoolSlot, -1);
    EXPECT_EQ(gDatabase.newRecordDone, -1);
    EXPECT_EQ(storedFolder(firstFolder).RecordIds[0], made.Id);
    EXPECT_EQ(qeGetData(made, fieldOwner), "1");
}

TEST_F(NewRecordTest, AClientAsksItsServerAndMakesNothingItself)
{
    testing::SentMessages netSent{testing::SentMessages::consentToEdits};
    netSent.listen();
    // Mode 2 makes this program a client, so qeNewRecord sends a request and waits for the
    // server's answer.
    gNetMode = 2;
    const int32_t elements = highestElement();
    QString initial;
    ParSet(initial, QStringLiteral("el1"), txEncodeString(QStringLiteral("x")));
    const RecordData made = addQuietly(firstFolder, adminIndex, initial);
    // -1 tells a request without an answer from a refusal, which returns 0.
    EXPECT_EQ(made.Id, -1) << "no server answered";
    EXPECT_EQ(highestElement(), elements);
    ASSERT_FALSE(netSent.texts().isEmpty());
    // Only the end is compared, as the request carries more text in front. The initial values
    // travel last and unchanged, so the server can apply them itself.
    EXPECT_TRUE(netSent.texts().last().endsWith(QStringLiteral("new_record\x08") + QString::number(firstFolder)
                                         + QStringLiteral("\x08") + QStringLiteral("1\x08True\x08") + initial));
}

} // namespace
} // namespace korva
