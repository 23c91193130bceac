// The conversion of a database of an older generation as the loader runs it: records of the old
// layout and value forms, folder access keys, element rule keys, the database password handed
// to the users, the format number written with the converted head and forms, and a refused
// write that leaves the file as it was.
#include "UpgradeFixture.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/PasswordVerifier.h"
#include "store/TypedValues.h"
#include "support/FileSizeLimit.h"
#include "support/FormBuilders.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include <QFile>

#include <map>
#include <memory>

using namespace korva;
using korva::testing::oldMark;
using korva::testing::UpgradeFixture;

namespace {

// Puts records in the old byte layout into a file whose format number is set back, opens it
// through the loader and checks the converted records, folders, elements and passwords. A test
// first collects records with addOldRecord, which keeps their old bytes in oldRecords;
// makeOlderWithOldRecords then swaps those bytes in, and reopen converts them. The access upgrade
// follows in the same open and works on what the conversion wrote. Answers and expected messages
// have to be set up before the reopen that uses them. Two tests fill the disk, one during the
// conversion and one after it, to see what the next open finds.
constexpr int32_t olderFormat = 110;
constexpr int32_t formId = 30;

// Gone has no element in oldForm, so a value under 6 stands for a field the form does not know.
enum Field : int32_t { Plain = 1, Date = 2, Time = 3, Relation = 4, Ruled = 5, Gone = 6 };

FormDef oldForm()
{
    using korva::testing::field;
    // The element has both an edit rule and blocked editing, so that the conversion must choose
    // between them.
    ElementDef ruled = field(Ruled, "Price", ElText, "rule_edit", "price-rule");
    ParSet(ruled.Params, QStringLiteral("rule_visible"), QStringLiteral("shown-rule"));
    ParSet(ruled.Params, QStringLiteral("block_edit"), QStringLiteral("1"));
    // The values alone do not tell their kind, as "38053" could be plain text. The elements do:
    // ttype 3 for the date, 4 for the time, and doing 3 on the value button for the relation.
    return korva::testing::form(formId, "Old parts",
        { field(Plain, "Name", ElText), field(Date, "Bought", ElText, "ttype", "3"),
            field(Time, "At", ElText, "ttype", "4"), field(Relation, "Supplier", ElValueButton, "doing", "3"),
            ruled });
}

// The id is written as given and not looked up, so a test can pass one that no element has. There
// is no size among the parts.
QString descriptor(const QString& path, int32_t fileId)
{
    return oldMark + QStringLiteral("*comment:a plan*addedfrom:") + path + QStringLiteral("*fileid:")
        + QString::number(fileId) + QStringLiteral("*modified:2004-03-07 10:00:00");
}

class RulesConversion : public UpgradeFixture {
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        addForm(oldForm());
        // The two folders differ in their old key, access0 against access1, which the conversion
        // turns into different levels for group 2.
        closedFolder = addFolder(
            mainFolderId, QStringLiteral("Closed"), korva::testing::params({ { "access0", "1" } }));
        readFolder
            = addFolder(mainFolderId, QStringLiteral("Read"), korva::testing::params({ { "access1", "1" } }));
        plan = korva::testing::tempPath(QStringLiteral("plan.pdf"));
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'p'));
        // Closed before the import, so that the 2048 bytes are on the disk and not in the file
        // object's buffer when the engine reads them.
        file.close();
        // The engine sets planElement to the id of the new element, which the descriptors then
        // name.
        engine::ffOutFile(planElement, plan);
        ASSERT_GT(planElement, 0);
    }

    // A record listed in the folder whose element is rewritten in the old layout by makeOlder.
    int32_t addOldRecord(
        int32_t folderId, std::vector<OldValue> values, int32_t tag = 0x30000001, int16_t count = -1)
    {
        // Adding an ordinary record first gives an id and a place in the folder's list. The values
        // passed in go just into the old bytes, which take over this record's element later.
        const int32_t id = addListedRecordOfForm(folderId, formId, {});
        // The count is the number of values the record claims to hold. A test passes one that
        // disagrees with the values, 20000 for a single one, to make a damaged record.
        oldRecords[id] = oldRecord(tag, id, formId, folderId, values, count);
        return id;
    }

    void makeOlderWithOldRecords()
    {
        // The elements are replaced while makeOlder has the file in hand. ASSERT_TRUE returns from
        // the lambda alone, so a refused replacement is reported as a failure but does not stop
        // the test here.
        makeOlder(korva::testing::olderHeadTag, olderFormat, [this] {
            for (const auto& [id, bytes] : oldRecords)
                ASSERT_TRUE(replaceBytes(id, bytes));
        });
    }

    int32_t closedFolder = 0;
    int32_t readFolder = 0;
    QString plan;
    int32_t planElement = 0;
    std::map<int32_t, QByteArray> oldRecords;
};

TEST_F(RulesConversion, OldRecordsTakeTheCurrentLayoutAndValueForms)
{
    // One record with a value of each convertible kind. Field -20 holds two marker forms in a row,
    // records 42 and 43, and the same descriptor stands in -10 and -8, which are converted
    // differently.
    const int32_t full = addOldRecord(readFolder,
        { { Plain, QStringLiteral("bolt") }, { Date, oldMark + QStringLiteral("*d:7*m:3*y:2004") },
            { Time, oldMark + QStringLiteral("*h:0*m:30*s:0") },
            { Relation, oldMark + QStringLiteral("*recid:15*realid:15*name:Acme") },
            { Gone, QStringLiteral("no element") }, { -7, QStringLiteral("kept") },
            { -20,
                oldMark + QStringLiteral("*recid:42*realid:42*name:A") + oldMark
                    + QStringLiteral("*recid:43*realid:43") },
            { -10, descriptor(plan, planElement) }, { -8, descriptor(plan, planElement) },
            { -25, QStringLiteral("old access") } });
    const int32_t texts = addOldRecord(readFolder,
        { { Date, QStringLiteral("38053") }, { Time, QStringLiteral("9:05") }, { Relation, QString() },
            { -10, descriptor(plan, 99999) } },
        0x30000002);
    const int32_t unreadable = addOldRecord(readFolder,
        { { Date, QStringLiteral("next spring") }, { Time, QStringLiteral("soon") },
            { Relation, QStringLiteral("Acme") } });
    const int32_t damaged
        = addOldRecord(closedFolder, { { Plain, QStringLiteral("lost") } }, 0x30000001, 20000);
    // Not entered in oldRecords, so it stays in the current layout among old ones. The conversion
    // has to tell the two apart record by record.
    const int32_t current
        = addListedRecordOfForm(readFolder, formId, { { Plain, QStringLiteral("new already") } });
    makeOlderWithOldRecords();

    expectMessage();
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(messages, QStringList { txGetText(2610, 0) });
    {
        SCOPED_TRACE("every kind of value");
        const RecordData r = loaded(full);
        EXPECT_EQ(r.FormId, formId);
        EXPECT_EQ(r.FolderId, readFolder);
        EXPECT_EQ(qeGetData(r, Plain), QStringLiteral("bolt"));
        EXPECT_EQ(qeGetData(r, Date), QStringLiteral("2004-03-07"));
        EXPECT_EQ(qeGetData(r, Time), QStringLiteral("00:30:00"));
        EXPECT_EQ(qeGetData(r, Relation), QStringLiteral("15"));
        EXPECT_EQ(qeFindField(r, Gone), -1) << "a field of no element disappears";
        EXPECT_EQ(qeGetData(r, -7), QStringLiteral("kept"));
        EXPECT_EQ(qeGetData(r, -20), QStringLiteral("42")) << "only the first relation form";
        // Field -10 becomes a list of files: "filen" is the count, and the keys of the first file
        // start with "file0".
        const QString files = qeGetData(r, -10);
        EXPECT_EQ(ParGet(files, QStringLiteral("filen")), QStringLiteral("1"));
        EXPECT_EQ(ParGet(files, QStringLiteral("file0id")), QString::number(planElement));
        EXPECT_EQ(ParGet(files, QStringLiteral("file0addedfrom")), plan);
        EXPECT_EQ(ParGet(files, QStringLiteral("file0modified")), QStringLiteral("2004-03-07 10:00:00"));
        // The descriptor has no size, so this number has to come from the file itself.
        EXPECT_EQ(ParGet(files, QStringLiteral("file0size")), QStringLiteral("2048"));
        EXPECT_EQ(qeGetData(r, -8), neMakeFileValue(plan, planElement))
            << "a descriptor elsewhere is a file value";
        EXPECT_EQ(qeFindField(r, -25), -1) << "the access upgrade that follows consumed the new entry";
        // The text "old access" names no owner and is not carried over; the record goes to user 1,
        // as one without an access entry does.
        EXPECT_EQ(qeGetData(r, -200), QStringLiteral("1"));
    }
    {
        SCOPED_TRACE("texts, a missing file and an empty relation");
        const RecordData r = loaded(texts);
        EXPECT_EQ(qeGetData(r, Date), QStringLiteral("2004-03-07"));
        EXPECT_EQ(qeGetData(r, Time), QStringLiteral("09:05:00"));
        EXPECT_EQ(qeFindField(r, Relation), -1);
        // No element has the id 99999, so no file list is written at all, rather than one that
        // names a missing file.
        EXPECT_EQ(qeFindField(r, -10), -1);
    }
    {
        SCOPED_TRACE("values that do not fit their new form are dropped");
        const RecordData r = loaded(unreadable);
        for (const int32_t field : { Date, Time, Relation })
            EXPECT_EQ(qeFindField(r, field), -1) << field;
    }
    {
        SCOPED_TRACE("a damaged record keeps its place and gets the access entry only");
        const RecordData r = loaded(damaged);
        // Form and folder are still right although the value count is not. Without them the record
        // would drop out of its place, so they are kept while its values are given up.
        EXPECT_EQ(r.FormId, formId);
        EXPECT_EQ(r.FolderId, closedFolder);
        EXPECT_EQ(qeFindField(r, Plain), -1);
        EXPECT_EQ(qeGetData(r, -200), QStringLiteral("1"));
        bool logged = false;
        // Both the id and the word must be in the same row, because the digits of the id alone
        // could turn up in another message.
        for (const LogRow& row : logWindowRows())
            logged = logged
                || (row.text.contains(QString::number(damaged))
                    && row.text.contains(QStringLiteral("damaged")));
        EXPECT_TRUE(logged) << "the damaged record is named in the log";
    }
    EXPECT_EQ(qeGetData(loaded(current), Plain), QStringLiteral("new already")) << "current records stay";
    // The format number shows that the conversion ended and the head tag that the access upgrade
    // after it did, so both are checked.
    const FileMarks marks = fileMarks();
    EXPECT_EQ(marks.format, 123);
    EXPECT_EQ(marks.headTag, headTagNewest);
}

TEST_F(RulesConversion, FoldersElementsAndThePasswordTakeTheCurrentKeys)
{
    // Set while the database is open, before makeOlder closes it, so the file made older is one
    // that asks for its password.
    setDatabasePassword(gDbHead, QStringLiteral("Open Sesame"));
    makeOlderWithOldRecords();
    korva::testing::answerInputBox(QStringLiteral("Open Sesame")); // the database password, once
    expectMessage();
    ASSERT_TRUE(reopen(path));

    // Written by the loader: seen again after a plain open.
    ASSERT_TRUE(reopen(path, gDatabase.users[0].Name, QStringLiteral("Open Sesame")));
    // The database no longer has a password of its own. The one it had is now each user's, which
    // is why the open above passes it as the first user's.
    EXPECT_EQ(gDatabase.head.HasPassword, 0);
    for (int32_t i = 0; i < gUserCount; ++i) {
        SCOPED_TRACE(gDatabase.users[size_t(i)].Name.toStdString());
        EXPECT_TRUE(isPasswordVerifier(gDatabase.users[size_t(i)].Password))
            << "a verifier, never the password";
        EXPECT_TRUE(userPasswordMatches(gDatabase.users[size_t(i)], QStringLiteral("Open Sesame")));
    }

    FolderInfo folder;
    neLoadRoot(closedFolder, folder, true);
    // The digit of the old key becomes the level of group 2: access0 gives "2!g" 0 and access1
    // gives 1, with "!c" at 1 in both folders.
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("!c")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("2!g")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("access0")), QStringLiteral("1")) << "old keys stay";
    neLoadRoot(readFolder, folder, true);
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("!c")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("2!g")), QStringLiteral("1"));

    // The form was added last, so it is at FormCount - 1, and "Price" is the fifth element in
    // oldForm. Another form or element added before it would shift these places.
    const ElementDef& ruled = formAt(gDatabase.head.FormCount - 1).Elements[4];
    EXPECT_EQ(ParGet(ruled.Params, QStringLiteral("visible_rule")), QStringLiteral("shown-rule"));
    // A rule alone gives the state 2, as here. For editing, block_edit turns it into 1, but the
    // rule's text is still carried over to edit_rule.
    EXPECT_EQ(ParGet(ruled.Params, QStringLiteral("visible_i")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(ruled.Params, QStringLiteral("edit_rule")), QStringLiteral("price-rule"));
    EXPECT_EQ(ParGet(ruled.Params, QStringLiteral("edit_i")), QStringLiteral("1")) << "blocked editing wins";
    EXPECT_EQ(fileMarks().format, 123);
}

TEST_F(RulesConversion, ARefusedWriteLeavesTheFileAsItWasAndTheNextOpenConvertsIt)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(addOldRecord(readFolder, { { Plain, QStringLiteral("part %1").arg(i) } }));
    makeOlderWithOldRecords();

    EXPECT_FALSE(reopenWithDiskFullFromFirstStatus());
    EXPECT_NE(gDbClosed, 0);
    // Just the failure is reported. The message of a finished conversion must not come before its
    // changes are stored.
    ASSERT_EQ(messages.size(), 1) << "no message of a finished conversion";
    EXPECT_TRUE(messages[0].startsWith(txGetText(2610, 1).section(QStringLiteral("[*]"), 0, 0)))
        << messages[0];

    // The stored bytes must equal those makeOlder put in, for the first record as well, although
    // the disk filled up after it. With the old format number still in the head, the next open
    // starts the conversion afresh.
    changeClosedFile([&] {
        for (const int32_t id : ids)
            EXPECT_EQ(elementBytes(id), oldRecords[id]) << "record " << id;
        int32_t b0 = 0, b1 = 0, kind = 0, format = 0;
        engine::ffReadHeadBytes(b0, b1, kind, format);
        EXPECT_EQ(format, olderFormat);
    });

    expectMessage();
    ASSERT_TRUE(reopen(path));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(qeGetData(loaded(ids[size_t(i)]), Plain), QStringLiteral("part %1").arg(i));
    EXPECT_EQ(fileMarks().format, 123);
}

TEST_F(RulesConversion, AnOpenEndedAfterTheConversionKeepsTheOldFormatNumberForTheNextOpen)
{
    setDatabasePassword(gDbHead, QStringLiteral("Open Sesame"));
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(addOldRecord(readFolder, { { Plain, QStringLiteral("part %1").arg(i) } }));
    makeOlderWithOldRecords();

    // The conversion is stored; the disk is full when the access upgrade that follows reaches
    // the same folder.
    std::unique_ptr<korva::testing::FileSizeLimit> fullDisk;
    // Three records give one status for each pass over the folder, at record 2. The first such
    // title belongs to the conversion and the second to the access upgrade, so the limit starts on
    // the second and leaves the conversion stored.
    int seen = 0;
    captions.onTitle = [&](const QString& title) {
        if (title.startsWith(QStringLiteral("Converting: Read ")) && ++seen == 2)
            fullDisk = std::make_unique<korva::testing::FileSizeLimit>(0);
    };
    korva::testing::answerInputBox(QStringLiteral("Open Sesame"));
    // Two messages are expected from this one open: the finished conversion, then the refused
    // write.
    expectMessage();
    expectMessage();
    EXPECT_FALSE(reopen(path));
    // The limit is lifted before the file is used again. The title handler goes too, because it
    // refers to local variables of this test and captions lives longer than they do.
    fullDisk.reset();
    captions.onTitle = {};
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], txGetText(2610, 0));
    // The records are already stored in the current layout, but the number stays at 110. If it
    // were 123 here, the next open would take the old head and forms for converted ones.
    const FileMarks marks = fileMarks();
    EXPECT_EQ(marks.format, olderFormat) << "no current format number without the converted head and forms";
    EXPECT_EQ(marks.headTag, korva::testing::olderHeadTag);

    // The next open converts again: the password is still the database's, and the records
    // stored in the current layout stay.
    messages.clear();
    korva::testing::answerInputBox(QStringLiteral("Open Sesame"));
    expectMessage();
    ASSERT_TRUE(reopen(path));
    // The conversion reports its end a second time, and now no failure follows.
    EXPECT_EQ(messages, QStringList { txGetText(2610, 0) });
    for (int i = 0; i < 3; ++i) {
        const RecordData record = loaded(ids[size_t(i)]);
        // The text has come through two conversions unchanged. Reading these records as the old
        // layout again would spoil it, so the second run has to recognise them as current.
        EXPECT_EQ(qeGetData(record, Plain), QStringLiteral("part %1").arg(i));
        EXPECT_EQ(qeGetData(record, -200), QStringLiteral("1"));
    }
    EXPECT_EQ(gDatabase.head.HasPassword, 0);
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[0], QStringLiteral("Open Sesame")));
    EXPECT_EQ(fileMarks().format, 123);
}

} // namespace
