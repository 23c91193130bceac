/*
 * Checks that the database head survives being saved and read, in the newest layout and in the
 * older ones, and that damaged bytes are refused. A test fills the global model or builds the
 * bytes by hand, passes them through save or load of the fixture, and compares the globals
 * afterwards. The head is spread over gDbHead, gDatabase, gStoreState and gUserCount, so the model
 * is reset between saving and loading where the values must come from the bytes. The bytes carry
 * no field names: the version tag at the start decides which fields the reader expects and in what
 * order.
 */
#include "ExpectedMessages.h"
#include "ModelReset.h"
#include "OlderLayouts.h"

#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/HeadStream.h"
#include "store/NetMode.h"
#include "store/PasswordVerifier.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "store/Timers.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"

#include <QRandomGenerator>

namespace korva {
namespace {

using testing::Bytes;
using testing::olderHead;

QString numbered(const char* stem, int i) { return QString::fromLatin1(stem) + QString::number(i); }

// A head with every field and list set to values no default has.
void fillHead()
{
    DbHead& h = gDbHead;
    h.Params.clear();
    // The reader puts a default action in place of a missing script. With all three set, nothing
    // is filled in and the second save can match the first.
    ParSet(h.Params, QStringLiteral("notify_script"), QStringLiteral("n"));
    ParSet(h.Params, QStringLiteral("ipcmsg_script"), QStringLiteral("i"));
    ParSet(h.Params, QStringLiteral("netmsg_script"), QStringLiteral("m"));
    h.HasPassword = -1;
    h.FolderPaneWidth = 3100;
    h.DefaultFont = FontSpec{QStringLiteral("Liberation Sans"), 9, true, false};
    h.FormAreaHeight = 4200;
    h.FormWidth = 5300;
    h.SecondFont = FontSpec{QStringLiteral("Courier"), 11, false, true};
    h.GlobalVarNames = QStringLiteral("a\r\nb");
    h.StaticVarNames = QStringLiteral("s1\r\ns2");
    h.RecycleBinId = 5;
    h.FormCount = 2;
    h.NextFormId = 7;
    h.Reserved1 = 77;
    h.NextFolderSerial = 123456;
    h.IconCount = 3;
    for (int i = 0; i < 3; ++i) {
        h.IconIds[size_t(i)] = 100 + i;
        h.IconKeys[size_t(i)] = numbered("<ico>k", i);
    }
    h.PictureCount = 2;
    for (int i = 0; i < 2; ++i) {
        h.PictureIds[size_t(i)] = 200 + i;
        h.PictureKeys[size_t(i)] = numbered("pic", i);
        h.PictureNames[size_t(i)] = numbered("Picture ", i);
    }
    h.SavedQueryCount = 2;
    for (int i = 0; i < 2; ++i) {
        SavedQuery& q = h.SavedQueries[size_t(i)];
        // The fourth value is the rule set of the query, 10 and 11, which are the ids given to the
        // two sets further down. The query ids are 30 and 31, so the next free one is 32.
        q = SavedQuery{numbered("Query ", i), int16_t(i ? -1 : 0), 1, 10 + i, 30 + i, QString()};
        ParSet(q.Params, QStringLiteral("folder"), QString::number(4 + i));
    }
    h.NextSavedQueryId = 32;
    h.BackupBeforeOpen = 1;
    h.Reserved2 = 9;
    h.UserToolbar.ButtonCount = 2;
    for (int i = 0; i < 2; ++i)
        h.UserToolbar.Buttons[size_t(i)] = ToolbarButton{numbered("Cap", i), numbered("Tip", i), numbered("ico", i),
                                                         int16_t(65 + i), int16_t(i), numbered("act", i),
                                                         numbered("par", i)};
    h.ExpandedFolderCount = 2;
    h.ExpandedFolderIds[0] = 4;
    h.ExpandedFolderIds[1] = 9;
    h.ImExPresetCount = 1;
    h.LastImExPresetId = 3;
    h.ImExPresets[0] = QStringLiteral("preset");

    gDatabase.ruleSetCount = 2;
    gDatabase.nextRuleSetId = 12;
    gDatabase.ruleSets.assign(2, RuleSet{});
    for (int s = 0; s < 2; ++s) {
        RuleSet& set = gDatabase.ruleSets[size_t(s)];
        // The fifth value is the rule count and must match the two rules assigned below. The ids
        // 10 and 11 leave 12 as the next one.
        set = RuleSet{10 + s, 1, numbered("Set", s), int16_t(-s), 2, {}, numbered("note", s)};
        set.Rules = {Rule{1, 2, QStringLiteral("left"), QStringLiteral("0abc"), QStringLiteral("p")},
                     Rule{3, 4, QString(), QStringLiteral("1x"), QString()}};
    }
    gDatabase.reportAreaCount = 1;
    gDatabase.nextReportAreaId = 5;
    gDatabase.reportAreas.assign(
        1, ReportArea { 4, QStringLiteral("Area"), 1, 900, 1, 2, {}, QStringLiteral("opt") });
    gDatabase.reportAreas[0].Elements
        = { ReportElement { 1, 10, 20, 30, 40, 3, QStringLiteral("props"), QStringLiteral("x") } };
    gDatabase.reportStyleCount = 1;
    gDatabase.nextReportStyleId = 3;
    // The style refers to its areas by id, with -1 for an unused place; 4 is the id of the one
    // report area above.
    gDatabase.reportStyles.assign(
        1, ReportStyle { 2, QStringLiteral("Style"), { 4, -1, -1, -1, -1, 4 }, QStringLiteral("o") });
    gDatabase.timerCount = 1;
    gDatabase.nextTimerId = 6;
    gDatabase.timers = { TimerDef { 5, QStringLiteral("Timer"), -1, QStringLiteral("tp"),
        QStringLiteral("script"), QStringLiteral("2026-01-02 03:04:05") } };
    gDatabase.userFuncCount = 1;
    gDatabase.nextUserFuncId = 8;
    gDatabase.userFuncs
        = { UserFunction { 7, QStringLiteral("Fn"), QStringLiteral("code"), QStringLiteral("fp") } };
    gDatabase.groupCount = 1;
    gDatabase.groups = { GroupDef { 1, QStringLiteral("Admins"), 3, QStringLiteral("all"), QString() } };
    // A group without a value for this right is given every right when the head is saved. The "0"
    // counts as a value, so the group stays as it is set here.
    ParSet(gDatabase.groups[0].Params, QStringLiteral("ability100"), QStringLiteral("0"));
    gUserCount = 2;
    // Made once and kept, because the salt makes each new verifier differ from the last. With a
    // fresh one on each call, two filled heads would not be equal, and the key derivation would
    // run again each time.
    static const QString annVerifier = userPasswordVerifier(QStringLiteral("Secret"));
    // The -1 marks the first user as logged in, a state of the running program that must not come
    // back from the file.
    gDatabase.users = {UserDef{1, 1, 1, QStringLiteral("Ann"), annVerifier,
                      QStringLiteral("d"), QStringLiteral("up"), -1, 0},
              UserDef{2, 0, 1, QStringLiteral("Bob"), QString(), QString(), QString(), 0, 0}};
    // Both views are shown by default, so false can only come back if it was stored.
    gStoreState.showFolderList = false;
    gStoreState.showToolbar = false;
}

// Works on a database made by the fixture, whose head element the tests write and replace. Loading
// goes through the stored element and not through a buffer, so it takes the same way as opening a
// database.
class HeadStreamTest : public testing::DatabaseFixture {
protected:
    HeadStreamTest()
        : DatabaseFixture(Start::Placeholders)
    {
    }

    // Writes the model as it stands and returns the bytes that reached the file, not a copy held
    // in memory.
    QByteArray save()
    {
        EXPECT_TRUE(neSaveHead(gDbHead));
        return elementBytes(headElementId);
    }
    // Puts the bytes into the head element and reads them with the normal loader. The element
    // keeps these bytes even when the loader refuses them; only the model is protected then.
    bool load(const QByteArray& bytes)
    {
        EXPECT_TRUE(replaceBytes(headElementId, bytes));
        return neLoadHead(gDbHead);
    }
    // The fields up to the icon count, in the layout every version shares.
    static Bytes commonStart(int32_t version, int16_t hasPassword = 0)
    {
        // The reader takes fields by position, so a caller must append the rest in the order its
        // version expects, starting with the icon count. One field left out would shift everything
        // after it.
        Bytes b;
        b.i32(version).i32(2500).font(defaultFont()).i32(2600).font(defaultFont()).i32(5).flag(hasPassword);
        b.i32(0).i32(1).i32(2).i32(0).i32(40);
        return b;
    }

    // A box that was announced with expectOne is answered and its text is kept in shown. A box
    // that nobody announced ends up among the problems of the user interface driver.
    testing::ExpectedMessages messages;
};

// Saves a filled head, clears the model, loads the bytes and compares the fields, then saves once
// more.
TEST_F(HeadStreamTest, NewestHeadReadsBackFieldForFieldAndSavesTheSameBytes)
{
    fillHead();
    const QByteArray first = save();
    EXPECT_EQ(gDatabase.headVersion, headTagNewest);
    // Without the reset the checks below would pass on the values fillHead left in memory, even if
    // the reader did nothing.
    testing::resetModel();
    ASSERT_TRUE(load(first));
    EXPECT_EQ(gDatabase.headVersion, headTagNewest);

    const DbHead& h = gDbHead;
    EXPECT_EQ(h.FolderPaneWidth, 3100);
    EXPECT_EQ(h.DefaultFont, (FontSpec{QStringLiteral("Liberation Sans"), 9, true, false}));
    EXPECT_EQ(h.SecondFont, (FontSpec{QStringLiteral("Courier"), 11, false, true}));
    EXPECT_EQ(h.FormWidth, 5300);
    // The width lives in two places: the reader also passes the head's value on to the view state.
    EXPECT_EQ(gStoreState.formAreaWidth, 5300);
    EXPECT_EQ(h.StaticVarNames, QStringLiteral("s1\r\ns2"));
    EXPECT_EQ(h.GlobalVarNames, QStringLiteral("a\r\nb"));
    EXPECT_EQ(h.Reserved1, 77);
    EXPECT_EQ(h.Reserved2, 9);
    EXPECT_EQ(h.NextFolderSerial, 123456);
    EXPECT_EQ(h.IconKeys[2], QStringLiteral("<ico>k2"));
    EXPECT_EQ(h.PictureNames[1], QStringLiteral("Picture 1"));
    // Query 1 was given 10 + 1, and its folder below is 4 + 1.
    EXPECT_EQ(h.SavedQueries[1].RuleSetId, 11);
    EXPECT_EQ(ParGet(h.SavedQueries[1].Params, QStringLiteral("folder")), QStringLiteral("5"));
    EXPECT_EQ(h.UserToolbar.Buttons[1].Params, QStringLiteral("par1"));
    EXPECT_EQ(h.ExpandedFolderIds[1], 9);
    EXPECT_EQ(h.ImExPresets[0], QStringLiteral("preset"));
    EXPECT_FALSE(gStoreState.showFolderList);
    // fillHead did not touch this view, so it must come back shown while the other two come back
    // hidden.
    EXPECT_TRUE(gStoreState.showRecordList);
    EXPECT_FALSE(gStoreState.showToolbar);
    ASSERT_EQ(gDatabase.ruleSetCount, 2);
    EXPECT_EQ(gDatabase.nextRuleSetId, 12);
    EXPECT_EQ(gDatabase.ruleSets[1].Rules[0].LeftText, QStringLiteral("left"));
    EXPECT_EQ(gDatabase.ruleSets[1].Rules[0].Params, QStringLiteral("p"));
    EXPECT_GE(gDatabase.ruleSets[1].Rules.size(), size_t(4)) << "room for two more rules";
    EXPECT_EQ(gDatabase.reportAreas[0].Elements[0].Extra, QStringLiteral("x"));
    EXPECT_EQ(gDatabase.areaLegacyWidths[0], 0) << "the legacy width is written as 0";
    EXPECT_EQ(gDatabase.areaLegacyWidths.size(), size_t(11));
    EXPECT_EQ(gDatabase.reportStyles[0].AreaIds[5], 4);
    EXPECT_EQ(gDatabase.timers[0].LastRun, QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(gDatabase.userFuncs[0].Code, QStringLiteral("code"));
    ASSERT_EQ(gUserCount, 2);
    EXPECT_EQ(gDatabase.users[0].LoggedIn, 0) << "the run-time flag is cleared";
    EXPECT_EQ(gDatabase.users[1].GroupIndex, 0);

    // Equal bytes also cover the fields that are not compared one by one above. The first user was
    // logged in at the first save and is not at this one, so that flag cannot be part of the
    // bytes.
    EXPECT_EQ(save(), first);
}

// Follows a password through three forms: a verifier made now, a clear text found in a head, and
// an entry of the earlier form. The last two are replaced while the head is read, so they are gone
// from the file after the next save.
TEST_F(HeadStreamTest, PasswordsAreKeptAsSaltedVerifiersComparedWithoutCase)
{
    fillHead();
    const QString verifier = gDatabase.users[0].Password;
    EXPECT_TRUE(isPasswordVerifier(verifier));
    // The search leaves out the first letter and ignores case, so it finds the password in any
    // spelling.
    EXPECT_FALSE(verifier.contains(QStringLiteral("ecret"), Qt::CaseInsensitive));
    EXPECT_NE(userPasswordVerifier(QStringLiteral("Secret")), verifier) << "salted";
    const QByteArray bytes = save();
    EXPECT_FALSE(bytes.contains("Secret"));
    EXPECT_FALSE(bytes.contains("secret"));
    testing::resetModel();
    ASSERT_TRUE(load(bytes));
    // Another spelling must match, while one more letter, as in the next line, must not.
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[0], QStringLiteral("SECRET")));
    EXPECT_FALSE(userPasswordMatches(gDatabase.users[0], QStringLiteral("secrets")));
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[1], QString())) << "a user without password";
    // The number of rounds comes from the stored text. A count like this one has to be turned down
    // before any key is derived, or the check would keep the program busy for minutes.
    EXPECT_FALSE(verifyPassword(QStringLiteral("pbkdf2-sha256$999999999$AA==$AA=="), QString())) << "no stall";

    // A password some writer left in the clear becomes a verifier as it is read.
    Bytes b = commonStart(0x10000012);
    b.i32(0).str(QString()).i16(0).i32(1).str(QString()); // icons, Params, presets, reserved
    b.i32(1).i32(0).i16(0).i32(0).i32(1).i32(0).i32(1).i16(0); // query id, pictures, toolbar, report, folders
    b.i16(0).i16(0).i16(0).i16(0).i32(1).i16(0).i32(1).i16(0).i32(1).str(QString());
    // The count of 1 starts the one group in this head, with id 1, level 3 and name G.
    b.i32(1).str(QString()).i32(1).i16(3).str(QStringLiteral("G")).str(QString());
    // One user follows, with the password as the last field, in clear text. The lists before the
    // group and the user are empty, as they play no part here.
    b.i32(1).i32(1).str(QString()).i32(1).i32(1).str(QStringLiteral("Cy")).str(QString()).str(QStringLiteral("Plain"));
    ASSERT_TRUE(load(b.data()));
    EXPECT_TRUE(isPasswordVerifier(gDatabase.users[0].Password));
    // The password was stored as "Plain" and matches "plain", so the verifier made while reading
    // ignores case like the others.
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[0], QStringLiteral("plain")));

    // An entry of the earlier form, whose key proves a login, is read in the current form, so
    // the head is saved without that key; the password still matches.
    fillHead();
    // The salt is fixed so that the test can derive the same key itself and look for its text in
    // the saved bytes.
    const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
    const QString key = QString::fromLatin1(derivePasswordKey(QStringLiteral("older"), salt, 1000).toBase64());
    // An earlier entry is built from the rounds, the salt and the key in Base64, separated by $
    // signs.
    gDatabase.users[0].Password
        = QStringLiteral("pbkdf2-sha256$1000$") + QString::fromLatin1(salt.toBase64()) + u'$' + key;
    const QByteArray older = save();
    // Saving writes the entry as it is; the change of form happens on reading. This also shows
    // that the search finds the key when it is there, which gives the last check of this test its
    // meaning.
    ASSERT_TRUE(older.contains(key.toLatin1()));
    testing::resetModel();
    ASSERT_TRUE(load(older));
    // The derived key is what a SCRAM entry starts from, so the new form can be worked out without
    // knowing the password. The 1000 rounds stay as they were, because the key depends on them.
    EXPECT_TRUE(gDatabase.users[0].Password.startsWith(QLatin1String("scram-sha256$1000$")))
        << gDatabase.users[0].Password.toStdString();
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[0], QStringLiteral("OLDER")));
    EXPECT_FALSE(save().contains(key.toLatin1()));
}

TEST_F(HeadStreamTest, OlderHeadsFillWhatTheirVersionLacks)
{
    // The list holds versions on both sides of the changes tested below: 1 and 2 for the block
    // with the next query id, 2 and 6 for the report model, 6 and 7 for the rule sets, 8 and 0x12
    // for users and groups, 0x12 and 0x13 for the folder of a query.
    for (int32_t version : {0x10000001, 0x10000002, 0x10000006, 0x10000007, 0x10000008, 0x10000012, 0x10000013}) {
        SCOPED_TRACE(QString::number(version, 16).toStdString());
        testing::resetModel();
        // A leftover from the model before loading. Params must be replaced as a whole and not
        // merged, or settings of one database would show up in the next.
        ParSet(gDbHead.Params, QStringLiteral("stale"), QStringLiteral("1"));
        ASSERT_TRUE(load(olderHead(version)));
        const DbHead& h = gDbHead;
        EXPECT_EQ(gDatabase.headVersion, version);
        EXPECT_EQ(h.IconKeys[0], QStringLiteral("<ico>one"));
        EXPECT_TRUE(ParGet(h.Params, QStringLiteral("stale")).isEmpty()) << "Params replaced";
        EXPECT_EQ(ParGet(h.Params, QStringLiteral("notify_script")), neEmptyScriptAction());
        EXPECT_EQ(h.FormWidth, 2500);
        EXPECT_EQ(h.ImExPresetCount, 0);
        EXPECT_EQ(h.LastImExPresetId, 1);
        EXPECT_EQ(gDatabase.timerCount, 0);
        EXPECT_EQ(gDatabase.nextTimerId, 1);
        EXPECT_EQ(gDatabase.userFuncCount, 0);
        EXPECT_EQ(gDatabase.nextUserFuncId, 1);

        const bool hasBlock = version >= 0x10000002;
        // Without the block the next query id starts at 1000 and the queries are numbered 1 and 2.
        // With it the stored 50 and the stored ids 20 and 21 are used.
        EXPECT_EQ(h.NextSavedQueryId, hasBlock ? 50 : 1000);
        EXPECT_EQ(h.UserToolbar.ButtonCount, hasBlock ? 0 : 1);
        // The default report model: no areas in use, one scratch area beyond the count.
        const bool defaultModel = version <= 0x10000002;
        EXPECT_EQ(gDatabase.reportAreaCount, defaultModel ? 0 : 1);
        if (!defaultModel) {
            EXPECT_EQ(gDatabase.areaLegacyWidths[0], 6000) << "kept for the report-style upgrade";
        }

        ASSERT_EQ(h.SavedQueryCount, 2);
        EXPECT_EQ(h.SavedQueries[0].Id, hasBlock ? 20 : 1);
        EXPECT_EQ(h.SavedQueries[1].Id, hasBlock ? 21 : 2);
        EXPECT_EQ(ParGet(h.SavedQueries[1].Params, QStringLiteral("folder")),
                  version < 0x10000013 ? QStringLiteral("31") : QString());
        // Before 0x10000007 a query carried its conditions itself. The reader makes a rule set of
        // them for each query, numbered from 1, so two queries give the sets 1 and 2 and a next id
        // of 3, and query 1 points to set 2.
        if (version < 0x10000007) {
            ASSERT_EQ(gDatabase.ruleSetCount, 2) << "each query's conditions became a rule set";
            EXPECT_EQ(gDatabase.ruleSets[0].Id, 1);
            EXPECT_EQ(gDatabase.ruleSets[1].Id, 2);
            EXPECT_EQ(gDatabase.nextRuleSetId, 3);
            EXPECT_EQ(h.SavedQueries[1].RuleSetId, 2);
            // Flags that were fields of the query become entries in its Params. A flag that is off
            // is written as "0", as the second query shows, and not left out.
            EXPECT_EQ(ParGet(h.SavedQueries[0].Params, QStringLiteral("auto_print")), QStringLiteral("1"));
            EXPECT_EQ(ParGet(h.SavedQueries[1].Params, QStringLiteral("auto_print")), QStringLiteral("0"));
            EXPECT_EQ(ParGet(h.SavedQueries[0].Params, QStringLiteral("sort_za")), QStringLiteral("1"));
            EXPECT_EQ(ParGet(h.SavedQueries[0].Params, QStringLiteral("show_by_id")), QStringLiteral("11"));
            const RuleSet& second = gDatabase.ruleSets[1];
            ASSERT_EQ(second.RuleCount, 2);
            EXPECT_EQ(second.Rules[1].Right, QStringLiteral("0y"));
            EXPECT_EQ(ParGet(second.Rules[0].Params, QStringLiteral("isor")), QStringLiteral("1"))
                << "the query's all-or flag joins every rule with Or";
            EXPECT_TRUE(ParGet(gDatabase.ruleSets[0].Rules[0].Params, QStringLiteral("isor")).isEmpty());
        } else {
            ASSERT_EQ(gDatabase.ruleSetCount, 1);
            EXPECT_EQ(gDatabase.nextRuleSetId, 8)
                << "stored, or one past the highest id of a head that kept none";
            const RuleSet& set = gDatabase.ruleSets[0];
            // Versions 7 and 8 reach this branch. The rule added by the upgrade stands first and
            // is marked as a comment, which moves the stored rule from position 0 to 1.
            if (version < 0x10000012) {
                ASSERT_EQ(set.RuleCount, 2) << "the upgrade adds the head rule";
                EXPECT_EQ(ParGet(set.Rules[0].Params, QStringLiteral("comment")), QStringLiteral("1"));
                EXPECT_EQ(ParGet(set.Rules[1].Params, QStringLiteral("isor")), QStringLiteral("1"));
            } else {
                EXPECT_EQ(set.RuleCount, 1);
            }
        }
        // Heads older than 0x10000012 end up with two groups and three users made by the reader.
        // The first group is the owner at level 3, the third user belongs to the second group, at
        // index 1, and none of this asks for a password of the first user. The last id is kept as
        // 4, one past the highest user id. From 0x10000012 on the lists come from the head, here
        // with no users.
        if (version < 0x10000012) {
            ASSERT_EQ(gDatabase.groupCount, 2);
            ASSERT_EQ(gUserCount, 3);
            EXPECT_EQ(gDatabase.groups[0].Level, 3);
            EXPECT_EQ(ParGet(gDatabase.groups[0].Params, QStringLiteral("owner")), QStringLiteral("1"));
            EXPECT_EQ(gDatabase.groups[1].Id, 2);
            EXPECT_EQ(gDatabase.users[2].Id, 3);
            EXPECT_EQ(gDatabase.users[2].GroupIndex, 1);
            EXPECT_TRUE(gDatabase.users[2].Name.endsWith(QStringLiteral(" 2")));
            EXPECT_TRUE(gDatabase.users[0].Password.isEmpty());
            EXPECT_EQ(ParGet(h.Params, QStringLiteral("fmuserlastid")), QStringLiteral("4"));
        } else {
            EXPECT_EQ(gUserCount, 0);
            EXPECT_EQ(h.GlobalVarNames, QStringLiteral("g"));
        }
    }
}

TEST_F(HeadStreamTest, ViewSettingsAndEmptyScriptsComeBackWithTheirDefaults)
{
    // A stored width of 0 counts like a missing one, so both give 2500, and only a real value such
    // as 3333 is used.
    const struct {
        const char* name;
        const char* formWidth; // nullptr: absent
        int32_t expected;
    } cases[] = {{"absent", nullptr, 2500}, {"zero", "0", 2500}, {"set", "3333", 3333}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = commonStart(headTagNewest);
        QString par;
        if (c.formWidth)
            ParSet(par, QStringLiteral("view_formwidth"), QString::fromLatin1(c.formWidth));
        // The entry works the other way round from the flag in memory: "True" hides the record
        // list, so showRecordList becomes false. The folder list has no entry and stays shown.
        ParSet(par, QStringLiteral("view_records"), QStringLiteral("True"));
        // Only the missing scripts get the default action. This one is there, so its text must
        // stay.
        ParSet(par, QStringLiteral("ipcmsg_script"), QStringLiteral("kept"));
        // The lists that follow are empty, and so are the groups and users at the end. Only the
        // Params text differs between the cases.
        b.i32(0).str(par).i16(0).i32(1).str(QString());
        b.i32(1).i32(0).i16(0).i32(0).i32(1).i32(0).i32(1).i16(0);
        b.i16(0).i16(0).i16(0).i16(0).i32(1).i16(0).i32(1).i16(0).i32(1).str(QString()).i32(0).i32(0);
        ASSERT_TRUE(load(b.data()));
        EXPECT_EQ(gDbHead.FormWidth, c.expected);
        EXPECT_FALSE(gStoreState.showRecordList);
        EXPECT_TRUE(gStoreState.showFolderList);
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("notify_script")), neEmptyScriptAction());
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("ipcmsg_script")), QStringLiteral("kept"));
    }
}

// The right with number 100 alone decides. When it is missing or empty, all rights are set to "1",
// even one that was "0" like number 5. When it has a value, "0" included, nothing is touched.
TEST_F(HeadStreamTest, GroupsWithoutTheLastRightGetEveryRight)
{
    const struct {
        const char* name;
        bool hasLast;
        const char* last;
        const char* right5;
    } cases[] = {{"absent", false, "", "1"}, {"empty", true, "", "1"}, {"present", true, "0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString par;
        ParSet(par, QStringLiteral("ability5"), QStringLiteral("0"));
        if (c.hasLast)
            ParSet(par, QStringLiteral("ability100"), QString::fromLatin1(c.last));
        neEnsureGroupRights(par);
        EXPECT_EQ(ParGet(par, QStringLiteral("ability5")), QString::fromLatin1(c.right5));
        // Right 0 was never set, so it is "1" after a grant and stays empty in the case where the
        // last right is present.
        EXPECT_EQ(ParGet(par, QStringLiteral("ability0")), QString::fromLatin1(c.hasLast && *c.last ? "" : "1"));
    }
    // A save grants them as well.
    fillHead();
    // An empty Params lacks the last right, so the save must fill the group in memory too and not
    // only the bytes it writes.
    gDatabase.groups[0].Params.clear();
    save();
    EXPECT_EQ(ParGet(gDatabase.groups[0].Params, QStringLiteral("ability100")), QStringLiteral("1"));
}

// The filled head stays in memory through all cases. A refused load that changed even part of it
// would show in the checks, in its own case or a later one.
TEST_F(HeadStreamTest, DamagedHeadsAreRefusedAndLeaveTheHeadAsItWas)
{
    fillHead();
    const QByteArray good = save();
    // The two icon cases end right after the count, so the count itself is out of range and no
    // icon data follows. The other two run out of bytes, one in the middle of the fields and one
    // after the version tag.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"too many icons", commonStart(headTagNewest).data() + Bytes().i32(258).data()},
        {"huge icon count", commonStart(headTagNewest).data() + Bytes().i32(0x7fffffff).data()},
        {"cut short", good.left(good.size() / 2)},
        {"only the tag", Bytes().i32(headTagNewest).data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.expectOne();
        EXPECT_FALSE(load(c.bytes));
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("ERROR: Database Head is damaged.")});
        EXPECT_EQ(gDbHead.FolderPaneWidth, 3100);
        EXPECT_EQ(gUserCount, 2);
        EXPECT_EQ(gDatabase.ruleSetCount, 2);
        EXPECT_EQ(gDatabase.headVersion, headTagNewest);
    }
    // A head element that is gone altogether is refused like a damaged one: false, one message and
    // an unchanged model.
    EXPECT_TRUE(engine::ffDeleteEl(headElementId));
    messages.shown.clear();
    messages.expectOne();
    EXPECT_FALSE(neLoadHead(gDbHead));
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(gDbHead.FolderPaneWidth, 3100);
}

TEST_F(HeadStreamTest, ClientsNeverWriteTheHead)
{
    fillHead();
    // These are the bytes from before the filled head was saved. If the client wrote, they would
    // differ afterwards.
    const QByteArray before = elementBytes(headElementId);
    gNetMode = 2;
    // For a client, skipping the write counts as success, so callers need no case of their own for
    // it.
    EXPECT_TRUE(neSaveHead(gDbHead));
    EXPECT_EQ(elementBytes(headElementId), before);
}

TEST_F(HeadStreamTest, DamagedBytesNeverBreakTheReader)
{
    fillHead();
    const QByteArray good = save();
    // The fixed seed makes a failing round come back with the same bytes, and the trace names the
    // round.
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + random.bounded(6);
        for (int i = 0; i < changes; ++i) {
            // The first four bytes are the version tag and stay whole, so the reader goes on with
            // the newest layout and meets the damage further in.
            const int at = 4 + random.bounded(int(bytes.size()) - 4);
            bytes[at] = char(random.bounded(256));
        }
        // In rounds 0, 5, 10 and so on the bytes are cut as well, at any length from the bare tag
        // up to one byte short.
        if (round % 5 == 0)
            bytes.truncate(4 + random.bounded(int(bytes.size()) - 4));
        // An earlier round may have been accepted with damaged values, so the model is filled
        // again before the check for 3100 can mean anything.
        fillHead();
        SCOPED_TRACE(round);
        // Both outcomes are allowed, since a changed byte may sit inside a text and do no harm.
        // What counts is that a refusal leaves the model alone and that the counts never pass the
        // size of their arrays.
        if (!load(bytes)) {
            EXPECT_EQ(gDbHead.FolderPaneWidth, 3100) << "a refused head changes nothing";
        }
        EXPECT_LE(gDbHead.IconCount, headListSlots);
        EXPECT_LE(gDbHead.SavedQueryCount, savedQuerySlots);
    }
    // The rounds announce no box, as it is not known beforehand which ones are refused. Taking the
    // problems here keeps those boxes from counting against the test.
    ui::testing::takeProblems(); // the messages of refused heads
}

} // namespace
} // namespace korva
