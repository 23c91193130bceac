// The upgrade of access entries and relation fields as the loader runs it on a database of an
// older head version: the access fields and link lists it writes, its status texts, a refused
// write that leaves the file as it was, and the access text of the record menu's command.
#include "UpgradeFixture.h"

#include "dialogs/DialogsState.h"
#include "dialogs/IntroForm.h"
#include "exchange/RecordAccessText.h"
#include "exchange/RecordFieldUpgrade.h"
#include "platform/ui/Label.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/PasswordVerifier.h"
#include "store/RecordSetData.h"
#include "support/FormBuilders.h"
#include "support/QStringPrinting.h"

#include <QImage>

#include <map>

using namespace korva;
using korva::testing::UpgradeFixture;

namespace {

// Fills a database with records that carry the old access field -25 or the old relation fields,
// has the file marked as older and reopens it, so that the upgrade runs inside an ordinary open.
// Ids noted before the reopen still find the records afterwards, and the tests read the new fields
// from there. The refused write is checked on the bytes of the closed file, since no database is
// open then. The last test needs no reopen and works on a record in memory.
class RecordFieldUpgrade : public UpgradeFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the folder and the form come from the database it
        // leaves open.
        UpgradeFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        formId = formAt(0).Id;
    }

    // Closes the database, makes it older and opens it through the loader.
    bool openAsOlder()
    {
        // Just the head tag is old here. The format number 123 is the one a finished conversion
        // leaves, so these tests exercise the upgrade that depends on the tag.
        makeOlder(korva::testing::olderHeadTag, 123);
        return reopen(path);
    }

    int32_t folder = 0;
    int32_t formId = 0;
};

QString accessEntry(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    return korva::testing::params(entries);
}

TEST_F(RecordFieldUpgrade, AccessEntriesBecomeAccessFields)
{
    // The owner "!o" goes to field -200, "!c" to -201 and "N!g" to -100000 - N, so "2!g" lands in
    // -100002. Levels of 0 are left out, and an owner of 0 counts as none, which gives the record
    // to user 1.
    const struct {
        const char* name;
        QString entry; // field -25; null for none
        std::map<int32_t, QString> expected; // the access fields afterwards ("" absent)
    } cases[] = {
        { "owner, own levels and a group level",
            accessEntry({ { "!o", "5" }, { "!c", "1" }, { "2!g", "1" } }),
            { { -200, "5" }, { -201, "1" }, { -100002, "1" }, { -100001, "" } } },
        { "no entry: the first user owns it", QString(), { { -200, "1" }, { -201, "" }, { -100002, "" } } },
        { "owner 0 and a level 0 write neither",
            accessEntry({ { "!o", "0" }, { "!c", "0" }, { "2!g", "0" }, { "1!g", "3" } }),
            { { -200, "1" }, { -201, "" }, { -100002, "" }, { -100001, "3" } } },
        { "a group that does not exist is left out", accessEntry({ { "!o", "2" }, { "9!g", "2" } }),
            { { -200, "2" }, { -100009, "" } } },
    };
    // Filled in the order of the cases, so that ids[i] is still the record of cases[i] after the
    // reopen.
    std::vector<int32_t> ids;
    for (const auto& c : cases) {
        // Field 1 is a bystander that must survive the rewrite. A null entry adds no field -25 at
        // all, which differs from storing an empty one.
        std::map<int32_t, QString> values { { 1, QStringLiteral("kept") } };
        if (!c.entry.isNull())
            values[-25] = c.entry;
        ids.push_back(addListedRecordOfForm(folder, formId, values));
    }
    // A record upgraded before keeps its owner.
    const int32_t upgraded = addListedRecordOfForm(folder, formId, { { -200, QStringLiteral("3") } });

    ASSERT_TRUE(openAsOlder());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const RecordData record = loaded(ids[i]);
        // An absent field reads as empty text through qeGetData, so the removal of -25 is checked
        // by looking for the field itself.
        EXPECT_EQ(qeFindField(record, -25), -1);
        EXPECT_EQ(qeGetData(record, 1), QStringLiteral("kept"));
        for (const auto& [field, value] : cases[i].expected) {
            SCOPED_TRACE(field);
            EXPECT_EQ(qeGetData(record, field), value);
        }
    }
    // This record has no field -25, like the second case. If the owner already there were not
    // respected, it would fall to user 1.
    EXPECT_EQ(qeGetData(loaded(upgraded), -200), QStringLiteral("3"));
    EXPECT_EQ(fileMarks().headTag, headTagNewest) << "the loader marks the upgrade as done";
}

TEST_F(RecordFieldUpgrade, RecordsHiddenFromTheUserLoggedInAreUpgradedToo)
{
    // Level 0 for group 2 hides the folder from the user who logs in below, who belongs to that
    // group.
    const int32_t hidden = addFolder(
        mainFolderId, QStringLiteral("Hidden"), korva::testing::params({ { "!c", "1" }, { "2!g", "0" } }));
    const int32_t id = addListedRecordOfForm(hidden, formId, { { -25, accessEntry({ { "!o", "2" } }) } });
    gDatabase.users[0].Password
        = userPasswordVerifier(QStringLiteral("admin pw")); // no silent login as the first user
    // Taken while the database is open, since the login below needs the name after makeOlder has
    // closed the file.
    const QString standardUser = gDatabase.users[1].Name;
    ASSERT_EQ(gDatabase.users[1].GroupId, 2);

    makeOlder(korva::testing::olderHeadTag, 123);
    ASSERT_TRUE(reopen(path, standardUser, QString())) << "upgraded while this user logs in";
    // The user cannot load this record even after the upgrade, so the upgrade must reach records
    // without going by the rights of whoever logs in.
    RecordData seen;
    EXPECT_FALSE(neLoadQeRec(id, seen, true, true)) << "the folder is hidden from this user";

    ASSERT_TRUE(reopen(path, gDatabase.users[0].Name, QStringLiteral("admin pw")));
    const RecordData record = loaded(id);
    EXPECT_EQ(qeGetData(record, -200), QStringLiteral("2"));
    EXPECT_EQ(qeFindField(record, -25), -1);
}

TEST_F(RecordFieldUpgrade, RelationFieldsBecomeLinkListsPerForm)
{
    // Both forms have to exist before the upgrade, because entries for an unknown form, like 99
    // below, are dropped.
    addForm(korva::testing::form(30, "Parts", {}));
    addForm(korva::testing::form(40, "Bins", {}));
    // Old field -30 - n holds link n, so -32 is link 2. Its text is a run of "record-form*"
    // pieces, which the upgrade sorts into one list per form while keeping their order.
    const int32_t id = addListedRecordOfForm(folder, formId,
        {
            // Link 1: records 7 and 9 of form 30 and record 8 of form 40, in that order.
            { -31, QStringLiteral("7-30*8-40*9-30*") },
            // Link 0: the text after the last "*" is no entry.
            { -30, QStringLiteral("7-30*8-30") },
            // Link 2: a form that does not exist and a piece without "-" are dropped;
            // duplicates stay.
            { -32, QStringLiteral("5-99*junk*6-30*6-30*") },
        });

    ASSERT_TRUE(openAsOlder());
    const RecordData record = loaded(id);
    // A link list is a plain run of 32-bit little-endian ids: 7 and 9 give the eight bytes 07 00
    // 00 00 09 00 00 00. Comparing bytes checks order and duplicates as well.
    const auto ids = [](std::initializer_list<int32_t> list) {
        QByteArray bytes;
        for (const int32_t v : list)
            bytes += korva::testing::le32(v);
        return bytes;
    };
    EXPECT_EQ(valueBytes(record, linkListFieldId(1, 30)), ids({ 7, 9 }));
    EXPECT_EQ(valueBytes(record, linkListFieldId(1, 40)), ids({ 8 }));
    EXPECT_EQ(valueBytes(record, linkListFieldId(0, 30)), ids({ 7 }));
    EXPECT_EQ(qeFindField(record, linkListFieldId(0, 40)), -1) << "a form with no entries gets no list";
    EXPECT_EQ(valueBytes(record, linkListFieldId(2, 30)), ids({ 6, 6 }));
    EXPECT_EQ(qeFindField(record, linkListFieldId(2, 99)), -1);
    for (const int32_t old : { -30, -31, -32 })
        EXPECT_EQ(qeFindField(record, old), -1) << old;
}

TEST_F(RecordFieldUpgrade, TheStatusShowsEveryFiftiethRecordOfAFolder)
{
    const int32_t big = addFolder(mainFolderId, QStringLiteral("Big"));
    for (int i = 0; i < 120; ++i)
        addListedRecordOfForm(big, formId, {});

    ASSERT_TRUE(openAsOlder());
    // With 120 records the status comes at numbers 2, 52 and 102; the next, 152, is past the end.
    // The empty folder "Stock" adds no line.
    EXPECT_EQ(captions.startingWith(QStringLiteral("Converting: ")),
        QStringList({ QStringLiteral("Converting: Big 2/120. Please wait..."),
            QStringLiteral("Converting: Big 52/120. Please wait..."),
            QStringLiteral("Converting: Big 102/120. Please wait...") }));
    IntroForm& splash = introForm();
    EXPECT_FALSE(splash.isVisible()) << "the status does not show the splash window";
    // The label's own visibility is independent of its window's, so it can be on while the splash
    // window is hidden.
    EXPECT_TRUE(splash.Label9->Visible());
    EXPECT_EQ(splash.Label9->Caption(), QStringLiteral("Converting: Big 102/120. Please wait..."));

    suShowIntroForm(introModeSplash, true);
    EXPECT_FALSE(
        QImage(ui::testing::screenshot(&splash, QStringLiteral(KORVA_SCREENSHOT_DIR "/upgrades/splash-status.png")))
            .isNull());
    splash.Hide();
    // InitMode takes no argument, so the mode is set before the call. The label still holds the
    // last status at this point and has to be hidden by it.
    gDialogsState.introMode = introModeAbout;
    splash.InitMode();
    EXPECT_FALSE(splash.Label9->Visible()) << "the About box shows no stale status";
}

TEST_F(RecordFieldUpgrade, ARefusedWriteLeavesTheFileAsItWasAndTheNextOpenUpgradesIt)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(addListedRecordOfForm(
            folder, formId, { { -25, accessEntry({ { "!o", "2" } }) }, { -31, QStringLiteral("1-1*") } }));
    std::map<int32_t, QByteArray> before;
    // The bytes are read inside makeOlder, so they are those of the file the failing open will
    // find. The head is kept with the records, because a head marked as upgraded over old records
    // would stop the next open from upgrading them.
    makeOlder(korva::testing::olderHeadTag, 123, [&] {
        for (const int32_t id : ids)
            before[id] = elementBytes(id);
        before[headElementId] = elementBytes(headElementId);
    });

    // The disk is full from the status of the folder's second record on.
    EXPECT_FALSE(reopenWithDiskFullFromFirstStatus());
    EXPECT_NE(gDbClosed, 0) << "the open ends";
    ASSERT_EQ(messages.size(), 1);
    // The text is compared up to its "[*]" placeholder, since the part filled in there depends on
    // the failure.
    EXPECT_TRUE(messages[0].startsWith(txGetText(2610, 1).section(QStringLiteral("[*]"), 0, 0)))
        << messages[0];

    // The disk fills up at the second record, yet the first must be unchanged too: the upgrade is
    // taken back as a whole and not record by record.
    changeClosedFile([&] {
        for (const auto& [id, bytes] : before)
            EXPECT_EQ(elementBytes(id), bytes) << "element " << id;
    });

    // The file is not made older again. It opens as it was left by the failure, and that is enough
    // for the upgrade to run.
    ASSERT_TRUE(reopen(path));
    for (const int32_t id : ids) {
        const RecordData record = loaded(id);
        EXPECT_EQ(qeGetData(record, -200), QStringLiteral("2"));
        EXPECT_EQ(qeFindField(record, -25), -1);
    }
}

TEST_F(RecordFieldUpgrade, TheAccessTextOfARecordAndBack)
{
    const int32_t id = addListedRecordOfForm(folder, formId, { { 1, QStringLiteral("x") } });
    RecordData record = loaded(id);

    // The text for a record without access fields still has the keys "!o" and "!c", while a group
    // gets a key just when it has a level.
    const QString empty = ieRecordAccessGet(record);
    EXPECT_EQ(ParGet(empty, QStringLiteral("!o")), QString());
    // gParFound tells about the latest ParGet, so it is read directly after the call. It separates
    // a key with an empty value from a missing key, which the returned text cannot.
    EXPECT_TRUE(gParFound) << "the owner's key is there, empty";
    EXPECT_EQ(ParGet(empty, QStringLiteral("!c")), QString());
    EXPECT_TRUE(gParFound);
    for (const char* group : { "1!g", "2!g" }) {
        ParGet(empty, QString::fromLatin1(group));
        EXPECT_FALSE(gParFound) << group;
    }

    EXPECT_TRUE(ieRecordAccessSet(accessEntry({ { "!o", "4" }, { "1!g", "2" } }), record, true));
    EXPECT_EQ(qeGetData(record, -200), QStringLiteral("4"));
    // The text had no "!c", and the field is written as 0. Setting from a text thus replaces the
    // levels it does not name, whereas the upgrade on open leaves such fields out.
    EXPECT_EQ(qeGetData(record, -201), QStringLiteral("0"));
    EXPECT_EQ(qeGetData(record, -100001), QStringLiteral("2"));
    EXPECT_EQ(qeGetData(record, -100002), QStringLiteral("0")) << "a group without its key gets 0";

    const QString back = ieRecordAccessGet(record);
    EXPECT_EQ(ParGet(back, QStringLiteral("!o")), QStringLiteral("4"));
    EXPECT_EQ(ParGet(back, QStringLiteral("1!g")), QStringLiteral("2"));
    // Group 2 was stored as 0 by the set above and gives no key here, so the text that comes back
    // names the same groups as the one passed in.
    ParGet(back, QStringLiteral("2!g"));
    EXPECT_FALSE(gParFound) << "a level of 0 gives no key";
}

} // namespace
