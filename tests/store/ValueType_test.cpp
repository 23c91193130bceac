/*
 * Checks how a form field's kind and settings decide the type of its value, and how text is
 * rewritten into the stored form of that type. Further tests cover comparing types, finding a
 * record's position in the current folder, copying a pooled record and noting which reads a
 * computed field depends on. Nearly all of them work on the global gDatabase: a fixture or the
 * test itself fills the part it needs and empties it afterwards, so a new test has to do the same.
 * Value functions take the index of a form, so 0 stands for the form with id 1.
 */
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldDependencies.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/ValueNormalize.h"
#include "store/ValueType.h"

#include <QLocale>

#include <random>

#include <gtest/gtest.h>

namespace korva {
namespace {

struct FieldSpec {
    int32_t id;
    int16_t kind;
    const char* params;
};

// Form 1 "Orders" links to form 2 "Items", whose field 21 is a relation back to form 1.
class ValueTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // addForm appends at FormCount, so starting from 0 puts form 1 at index 0 and form 2 at
        // index 1.
        gDatabase.head.FormCount = 0;
        addForm(1, {{1, ElText, "ttype=0"},      {2, ElText, "ttype=1"},      {3, ElText, "ttype=2"},
                    {4, ElText, "ttype=3"},      {5, ElText, "ttype=4"},      {6, ElText, "ttype=5"},
                    {7, ElText, "ttype=9"},      {8, ElImage, ""},            {9, ElLabel, ""},
                    {10, ElCombo, ""},           {11, ElFlag, ""},            {12, ElMultiLine, ""},
                    {13, ElList, ""},            {14, ElButton, ""},          {15, ElRelationGrid, ""},
                    {16, ElActionText, ""},      {17, ElShape, ""},           {18, ElStaticImage, ""},
                    {19, ElRichText, ""},        {20, ElHtml, ""},            {30, ElValueButton, "doing=7"},
                    {31, ElValueButton, "doing=5"}, {32, ElValueButton, "doing=1"},
                    {33, ElValueButton, "doing=3;rel_rectype=2;rel_recfield=22"},
                    {34, ElValueButton, "doing=3;rel_rectype=2;rel_recfield=21"},
                    {35, ElValueButton, "doing=4;rel2_rel=33;rel2_field=23"},
                    {36, ElValueButton, "doing=3;rel_rectype=99;rel_recfield=22"},
                    {37, ElValueButton, "doing=4;rel2_rel=99;rel2_field=23"}});
        addForm(2, {{21, ElValueButton, "doing=3;rel_rectype=1;rel_recfield=4"}, {22, ElText, "ttype=5"},
                    {23, ElText, "ttype=3"}});
    }
    void TearDown() override { gDatabase.head.FormCount = 0; }

    static void addForm(int32_t id, std::initializer_list<FieldSpec> fields)
    {
        FormDef& form = formAt(gDatabase.head.FormCount++);
        // Resetting the count does not empty the slots, so the slot is overwritten to drop
        // elements left by an earlier test.
        form = FormDef{};
        form.Id = id;
        for (const FieldSpec& f : fields) {
            ElementDef element;
            element.Id = f.id;
            element.Kind = f.kind;
            // "doing=3;rel_rectype=2" becomes two settings, doing with 3 and rel_rectype with 2.
            // Empty parts are skipped, so "" sets nothing.
            for (const QString& pair : QString::fromUtf8(f.params).split(u';', Qt::SkipEmptyParts))
                ParSet(element.Params, pair.section(u'=', 0, 0), pair.section(u'=', 1));
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
    }
};

TEST_F(ValueTypes, EachKindAndSettingHasItsType)
{
    struct Case {
        int32_t field;
        // With follow set, field 33 leads to field 22 of form 2, a number. Field 34 leads to field
        // 21, itself a link, and stops there instead of going on to the date in field 4 of form 1.
        // Field 35 goes through relation field 33 to form 2 and takes the date of its field 23.
        bool follow;
        int type;
    } const cases[] = {
        {1, false, vtText},  {2, false, vtText},          {3, false, vtFormula},     {4, false, vtDate},
        {5, false, vtTime},  {6, false, vtNumber},        {7, false, vtNone},        {8, false, vtFile},
        {9, false, vtNone},  {10, false, vtText},         {11, false, vtCheck},      {12, false, vtText},
        {13, false, vtText}, {14, false, vtNone},         {15, false, vtRelationList}, {16, false, vtNone},
        {17, false, vtNone}, {18, false, vtNone},         {19, false, vtText},       {20, false, vtNone},
        {30, false, vtFile}, {31, false, vtNumber},       {32, false, vtText},       {33, false, vtRecordLink},
        {35, false, vtRelationList}, {99, false, vtNone},
        // Followed: the linked form's field, one step only.
        {33, true, vtNumber}, {34, true, vtRecordLink}, {35, true, vtDate},
        // A missing linked form or relation leaves the field's own type.
        {36, true, vtRecordLink}, {37, true, vtRelationList},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qeValueType(0, c.field, c.follow), c.type) << "field " << c.field << " follow " << c.follow;
    // A form index past the last form or below zero gives no type instead of failing.
    EXPECT_EQ(qeValueType(5, 1, false), vtNone);
    EXPECT_EQ(qeValueType(-1, 1, false), vtNone);
}

TEST_F(ValueTypes, NormalizesToTheStoredFormOfTheType)
{
    struct Case {
        int32_t field;
        const char* in;
        // Unreadable input differs by type: a bad date becomes empty, a bad number becomes "0". A
        // lone comma is the decimal sign, but before a point it only groups digits, so "1,234.50"
        // gives "1234.5". A check field stores "1" or nothing, and even "no" counts as checked.
        const char* out;
    } const cases[] = {
        {1, " as typed ", " as typed "},
        {9, "label text", ""},
        {4, "2024-02-29", "2024-02-29"},
        {4, "not a date", ""},
        {5, "14:05:09", "14:05:09"},
        {5, "", ""},
        {6, "1,234.50", "1234.5"},
        {6, "3,5", "3.5"},
        {6, "abc", "0"},
        {6, "-0.000001", "-1E-06"},
        {11, "yes", "1"},
        {11, "no", "1"},
        {11, "0", ""},
        {11, "-", ""},
        {11, "   ", ""},
        {11, "FaLsE", ""},
        {3, "\x08*math:1+2*opt:", "\x08*math:1+2*opt:"},
        {3, "2.50", "2.5"},
        {8, "not a file", ""},
        {33, "12345", ""},
    };
    for (const Case& c : cases) {
        QString value = QString::fromUtf8(c.in);
        qeNormalizeValue(0, c.field, value);
        EXPECT_EQ(value, QString::fromUtf8(c.out)) << "field " << c.field << " text " << c.in;
    }
}

TEST_F(ValueTypes, NumbersAreStoredWithAPointInEveryLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString value = QStringLiteral("1234,5");
    qeNormalizeValue(0, 6, value);
    // The default locale is global to the process, so it is put back before the check and later
    // tests do not run in German.
    QLocale::setDefault(before);
    EXPECT_EQ(value, "1234.5");
}

// A number text kept as it is, being in the stored form already, must be the text the full
// reading and writing would give: near misses of that form, and many texts of digits, signs and
// points, are stored as the full conversion stores them.
TEST(StoredNumbers, TextsKeptAsTheyAreAreTheStoredForm)
{
    QStringList texts{"0", "-0", "00", "0.", ".5", "-.5", "0.5", "-0.5", "12.50", "007", "1.0", "-12", "+12",
        "0.0001", "-0.0001", "0.00001", "0.00012", "123456789012345", "1234567890123456", "99999999999999.9",
        "0.12345678901234", "0.123456789012345", "1.5E3", "1e5", "1 000", "1.2.3", "--1", "12-", "", "-"};
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(63);
    // Zero fills 4 of the 15 places, which makes leading and trailing zeros frequent.
    const QString alphabet = QStringLiteral("0000123456789.-");
    for (int i = 0; i < 50000; ++i) {
        QString text;
        const int length = 1 + int(random() % 18);
        for (int j = 0; j < length; ++j)
            text += alphabet.at(qsizetype(random() % uint32_t(alphabet.size())));
        texts << text;
    }
    for (const QString& text : texts) {
        QString stored = text;
        qeNormalizeTypedValue(vtNumber, stored);
        ASSERT_EQ(stored, cstr(mathSafeVal(text, true))) << text.toStdString();
    }
}

TEST(ValueTypeCompare, OnlyFilesCannotBeCarriedOver)
{
    struct Case {
        // 0 means equal types, 1 different types without a file, 2 a file on just one side,
        // whichever side it is.
        int a, b, result;
    } const cases[] = {{vtFile, vtText, 2}, {vtText, vtFile, 2}, {vtFile, vtFile, 0}, {vtDate, vtTime, 1},
                       {vtNumber, vtNumber, 0}, {vtRecordLink, vtText, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(qeCompareValueTypes(c.a, c.b), c.result) << c.a << " " << c.b;
}

// Records 101 to 110 stand in folder 40 in order, so the expected position is the id less 100,
// counted from 1; 0 means not found.
class ListPosition : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDatabase.curFolder = FolderInfo{};
        gDatabase.curFolder.Id = 40;
        for (int32_t id = 101; id <= 110; ++id)
            gDatabase.curFolder.RecordIds.push_back(id);
        gDatabase.curFolder.RecordCount = 10;
    }
    void TearDown() override { gDatabase.curFolder = FolderInfo{}; }

    static RecordData record(int32_t id, int32_t folder)
    {
        RecordData r;
        r.Id = id;
        r.FolderId = folder;
        return r;
    }
};

TEST_F(ListPosition, FindsRecordsInAnyOrder)
{
    EXPECT_EQ(qeRecListPosition(record(110, 40)), 10);
    // Forward, backward and single lookups follow one another, so an answer must not depend on
    // where the previous search ended.
    for (int32_t id = 101; id <= 110; ++id)
        EXPECT_EQ(qeRecListPosition(record(id, 40)), id - 100);
    for (int32_t id = 110; id >= 101; --id)
        EXPECT_EQ(qeRecListPosition(record(id, 40)), id - 100);
    EXPECT_EQ(qeRecListPosition(record(104, 40)), 4);
    EXPECT_EQ(qeRecListPosition(record(110, 41)), 0);
    EXPECT_EQ(qeRecListPosition(record(999, 40)), 0);
    // The ids are still in the vector; RecordCount alone decides how many of them are searched.
    gDatabase.curFolder.RecordCount = 0;
    EXPECT_EQ(qeRecListPosition(record(101, 40)), 0);
}

TEST(RecordCopy, CopiesThePoolCopyAsARecordOfItsOwn)
{
    gDatabase.openRecs.assign(1, OpenRecSlot{});
    gDatabase.openRecCount = 1;
    gDatabase.openRecs[0].InUse = -1;
    gDatabase.openRecs[0].Record.Id = 10;
    gDatabase.openRecs[0].Record.OwnSlot = 0;
    int16_t position = -1;
    qePutData(gDatabase.openRecs[0].Record, 1, QStringLiteral("pooled"), position);
    // The handle holds no values itself. Its id and PoolSlot lead to the record in slot 0, where
    // its reads and its folder change go.
    RecordData handle;
    handle.Id = 10;
    handle.PoolSlot = 0;
    RecordData copy = qeRecordCopy(handle);
    position = -2;
    qePutData(copy, 1, QStringLiteral("changed"), position);
    EXPECT_EQ(qeGetData(handle, 1), "pooled");
    EXPECT_EQ(qeGetData(copy, 1), "changed");
    qeSetRecFolderId(handle, 5);
    EXPECT_EQ(gDatabase.openRecs[0].Record.FolderId, 5);
    EXPECT_EQ(qeRecFolderId(handle), 5);
    gDatabase.openRecs.clear();
    gDatabase.openRecCount = 0;
}

TEST(RecordReads, NoteTheirDependencyWhileCollecting)
{
    RecordData cell;
    cell.Id = 3;
    RecordData other;
    other.Id = 12;
    gDatabase.depRecordId = 3;
    gDatabase.depTargetField = 9;
    gDatabase.depText.clear();
    qeGetData(cell, 2);
    gDatabase.depCollecting = -1;
    // Field 9 of record 3 is the target itself and is not noted, and field 4 is noted once
    // although read twice. Both reads of record 12 share the single entry 12:9. Fields 2 and 6 are
    // read while collecting is off and leave nothing.
    for (const int32_t field : {9, 4, 4, 9})
        qeGetData(cell, field);
    qeGetData(other, 9);
    qeGetData(other, 5);
    gDatabase.depCollecting = 0;
    qeGetData(cell, 6);
    EXPECT_EQ(gDatabase.depText, "&4:9&*12:9*");
    gDatabase.depText.clear();
}

} // namespace
} // namespace korva
