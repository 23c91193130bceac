// The display text and the raw value of every kind of field, special fields, and the guards
// against relations that show themselves.
#include "SortFixture.h"

#include "base/LanguageTexts.h"
#include "base/TextCodec.h"
#include "common/DateRead.h"
#include "common/NumberText.h"
#include "store/Database.h"
#include "store/FieldText.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/MathDate.h"
#include "store/RecordLinks.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

namespace korva {
namespace {

// The element parameters in SetUp spell these ids out as plain digits: rel_rectype=2 means cities
// and rel_rectype=1 means people. Changing a number here without changing those strings makes the
// relational fields point at the wrong form.
constexpr int32_t people = 1, cities = 2;
// Counting from 1 puts city at 8, cityGrid at 12 and self at 17, the numbers behind rel2_rel=8,
// rel2_rel=12 and rel_recfield=17 in SetUp. Add new fields at the end, or those parameter strings
// name other fields.
enum PersonField : int32_t {
    name = 1, password, formula, date, time, number, image, city, cityPopulation, linkedCities, folder, cityGrid,
    richText, file, flag, formatted, self, mail
};
// These two are also written as digits in SetUp: rel_recfield=21 shows a city's name, and
// rel2_field=22 looks up its population.
constexpr int32_t cityName = 21, population = 22;
// The control character with code 8 divides the parts of a composite value: the plain line from
// the RTF in a rich text field, and the plain list from the table cells of a relation grid.
constexpr QChar sep = QChar(8);

// Expected dates are built from the current locale and shortDateForm(), not written as literals,
// so the tests hold on a machine with other regional settings.
QString shortDate(int y, int m, int d) { return QLocale().toString(QDate(y, m, d), shortDateForm()); }

// One person record carries a value for nearly every field kind, and three city records serve as
// link targets: Oslo and Bergen in the main folder, Secret in the private one. Tests either read
// the stored person through text() or change a loaded copy and pass that to qeFieldText.
class FieldTexts : public testing::SortFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the forms and records below go into what
        // it prepares.
        SortFixture::SetUp();
        addForm(people, {{name, ElText, "ttype=0"}, {password, ElText, "ttype=1"}, {formula, ElText, "ttype=2"},
                            {date, ElText, "ttype=3"}, {time, ElText, "ttype=4"}, {number, ElText, "ttype=5"},
                            {image, ElImage, ""}, {city, ElValueButton, "doing=3;rel_rectype=2;rel_recfield=21"},
                            {cityPopulation, ElValueButton, "doing=4;rel2_rel=8;rel2_field=22"},
                            {linkedCities, ElValueButton, "doing=4;rel2_rel=12;rel2_field=21"},
                            {folder, ElValueButton, "doing=6"}, {cityGrid, ElRelationGrid, "link_id=1;rel_rectype=2"},
                            {richText, ElRichText, ""}, {file, ElValueButton, "doing=7"}, {flag, ElFlag, ""},
                            {formatted, ElText, "ttype=5;tformat=main 0.00"},
                            {self, ElValueButton, "doing=3;rel_rectype=1;rel_recfield=17"},
                            {mail, ElValueButton, "doing=1"}});
        addForm(cities, {{cityName, ElText, "ttype=0"}, {population, ElText, "ttype=5"}});
        // The cities come before the person because the person's values contain their ids. The
        // number of records added here also matters: the table test expects the person to have id
        // 8.
        oslo = addRecordOf(cities, mainFolderId, {{cityName, QStringLiteral("Oslo")}, {population, QStringLiteral("700000")}});
        bergen = addRecordOf(cities, mainFolderId, {{cityName, QStringLiteral("Bergen")}, {population, QStringLiteral("285000")}});
        secret = addRecordOf(cities, privateFolder, {{cityName, QStringLiteral("Secret")}});
        // Several values are chosen for the difference between display and raw mode, such as the
        // decimal comma in 12,50 and the time 01:30:00. Field -10 carries filen=2 and field -20
        // holds three ids, which the cases for -41 and -51 expect back as the counts 2 and 3.
        person = addRecordOf(people, mainFolderId,
            {{name, QStringLiteral("Ann")}, {password, QStringLiteral("abc")}, {formula, QStringLiteral("2024-03-05")},
                {date, QStringLiteral("2024-03-05")}, {time, QStringLiteral("01:30:00")}, {number, QStringLiteral("12,50")},
                {image, neMakeFileValue(QStringLiteral("C:\\pics\\photo.png"), 77)}, {city, QString::number(oslo)},
                {folder, QString::number(privateFolder)}, {richText, QStringLiteral("Plain line") + sep + QStringLiteral("{\\rtf1 x}")},
                {file, neMakeFileValue(QStringLiteral("/home/ann/notes.txt"), 78)}, {flag, QStringLiteral("1")},
                {formatted, QStringLiteral("3.14159")}, {mail, QStringLiteral("ann@example.com")},
                {-200, QStringLiteral("1")}, {-10, testing::params({{"filen", "2"}})}, {-20, QStringLiteral("5 6 7")}});
        // Oslo and Bergen are linked to the person here, which is where the text "Oslo, Bergen" of
        // cityGrid and linkedCities comes from. Later reads load the person afresh, so the links
        // have to be in the store by then.
        RecordData record = loaded(person);
        std::vector<int32_t> ids{oslo, bergen};
        EXPECT_TRUE(neApplyRelLinks(true, record, 2, ids, 1, false));
        int16_t position = -2;
        // The person can refer to itself only once its id exists, so self is filled in a second
        // step. It works on a copy loaded after the links were applied and saves that one.
        RecordData self = loaded(person);
        qePutData(self, PersonField::self, QString::number(person), position);
        ASSERT_TRUE(neSaveQeRec(self, -1));
    }

    // Loads the person from the store on each call. A change made to a loaded copy therefore shows
    // up here only after neSaveQeRec; tests with unsaved changes call qeFieldText directly.
    QString text(int32_t fieldId, bool raw = false, bool noFormat = false, const QString& picture = {})
    {
        return qeFieldText(loaded(person), fieldId, raw, noFormat, picture);
    }

    int32_t oslo = 0, bergen = 0, secret = 0, person = 0;
};

TEST_F(FieldTexts, EveryKindOfFieldInDisplayAndRawMode)
{
    // Asks for a table of one column, field 21, the city's name. The same string is passed for the
    // image field, where it switches the result from the bare file name to the encoded {IMAGE}
    // form.
    const QString picture = testing::params({{"ts_col_n", "1"}, {"ts_col_id0", "21"}});
    // The raw flag asks for a value fit for calculation and noFormat for the stored text without
    // its display form. Worked values: 2024-03-05 is day 45356 counted from 1899-12-30, 01:30:00
    // is 1.5 hours, 12,50 becomes 12.50 with a decimal point, and 3.14159 under the format 0.00
    // becomes 3.14.
    const struct {
        const char* name;
        int32_t field;
        bool raw, noFormat;
        QString picture;
        QString expected;
    } cases[] = {
        {"text", name, false, false, {}, QStringLiteral("Ann")},
        {"a password shows in clear", password, false, false, {}, QStringLiteral("abc")},
        {"a date in the short date form", date, false, false, {}, shortDate(2024, 3, 5)},
        {"a date unformatted", date, false, true, {}, QStringLiteral("2024-03-05")},
        {"a date as its day number", date, true, false, {}, QStringLiteral("45356")},
        {"a formula field's date result", formula, false, false, {}, shortDate(2024, 3, 5)},
        {"a time", time, false, false, {}, QStringLiteral("01:30:00")},
        {"a time as hours", time, true, false, {}, QStringLiteral("1.5")},
        {"a number as stored", number, false, false, {}, QStringLiteral("12,50")},
        {"a number for calculation", number, true, false, {}, QStringLiteral("12.50")},
        {"a display format", formatted, false, false, {}, QStringLiteral("3.14")},
        {"no display format", formatted, false, true, {}, QStringLiteral("3.14159")},
        {"a stored picture by its file name", image, false, false, {}, QStringLiteral("photo.png")},
        {"a picture embedded for reports", image, false, false, picture,
            QStringLiteral("{IMAGE}") + txEncodeString(neMakeFileValue(QStringLiteral("C:\\pics\\photo.png"), 77))},
        {"a relational field shows the linked record's field", city, false, false, {}, QStringLiteral("Oslo")},
        {"a lookup through a relational field", cityPopulation, false, false, {}, QStringLiteral("700000")},
        {"a lookup through a relation grid lists every linked record", linkedCities, false, false, {},
            QStringLiteral("Oslo, Bergen")},
        {"a folder field by name", folder, false, false, {}, QStringLiteral("Private")},
        {"a folder field by id", folder, true, false, {}, QString::number(4)},
        {"a relation grid", cityGrid, false, false, {}, QStringLiteral("Oslo, Bergen")},
        {"a relation grid with a table style", cityGrid, false, false, picture,
            QStringLiteral("Oslo, Bergen") + sep + QStringLiteral("table_data") + sep + u'2' + sep + u'1' + sep + u'0' + sep
                + QStringLiteral("Oslo") + sep + QStringLiteral("Bergen")},
        {"rich text by its plain line", richText, false, false, {}, QStringLiteral("Plain line")},
        {"a file field by its file name", file, false, false, {}, QStringLiteral("notes.txt")},
        {"a check box", flag, false, false, {}, QStringLiteral("1")},
        {"a mail field", mail, false, false, {}, QStringLiteral("ann@example.com")},
        {"a field the record lacks", 999, false, false, {}, QString()},
        {"the title", -2, false, false, {}, QStringLiteral("Ann")},
        {"the icon of a form without one", -3, false, false, {}, QStringLiteral("1")},
        {"the folder's name", -5, false, false, {}, QStringLiteral("Main")},
        {"the record id", -7, false, false, {}, QString::number(8)},
        {"the folder id", -8, false, false, {}, QStringLiteral("3")},
        {"the user's level", -25, false, false, {}, txGetText(2472, 3)},
        {"the owner", -26, false, false, {}, QStringLiteral("Admin")},
        {"the attachments", -41, false, false, {}, QStringLiteral("2")},
        {"the record links", -51, false, false, {}, QStringLiteral("3")},
        {"nothing", -60, false, false, {}, QString()},
        {"outside the current folder", -256, false, false, {}, QStringLiteral("0")},
        {"a link list is no text", linkListFieldId(1, cities), false, false, {}, QString()},
    };
    // The table holds the ids 8 and 4 as literals. If the fixture ever creates records or folders
    // in another number or order, these two checks stop the test with a clear cause before the
    // cases fail one by one.
    ASSERT_EQ(person, 8);
    ASSERT_EQ(privateFolder, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.field, c.raw, c.noFormat, c.picture), c.expected);
    }
    // The lookups through relations nest one field display in another. A count other than 0 after
    // all the cases would mean that one of them left its entry on the stack.
    EXPECT_EQ(gDatabase.displayStackCount, 0);
}

// Covers raw mode on a plain text field, where the content decides what comes out. A decimal comma
// turns into a point, a full date into its day number (5 March 2019 is 43529), and numbers beyond
// 1e100 in either direction are held at that bound.
TEST_F(FieldTexts, RawTextsBecomeNumbersAndDatesOnlyWhenTheyNameTheirYear)
{
    const int year = QDate::currentDate().year();
    const struct {
        const char* value;
        QString expected;
    } cases[] = {
        {"12,50", QStringLiteral("12.50")},
        {"5 March 2019", QStringLiteral("43529")},
        {"1E200", cstr(1e100)},
        {"-1E200", cstr(-1e100)},
        {"42", QStringLiteral("42")},
    };
    RecordData record = loaded(person);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        int16_t position = -2;
        qePutData(record, name, QString::fromUtf8(c.value), position);
        EXPECT_EQ(qeFieldText(record, name, true, false, QString()), c.expected);
    }
    // A date without a year could be completed with the current one, so the result is compared
    // with exactly that day number and must differ. Adding the year to the same text must then
    // give the day number, which proves that the missing year made the difference.
    int16_t position = -2;
    qePutData(record, name, QStringLiteral("5 March"), position);
    const QString dayNumber = cstr(mathMakeDate(year, 3, 5));
    EXPECT_NE(qeFieldText(record, name, true, false, QString()), dayNumber) << "no year named: not a date";
    qePutData(record, name, QStringLiteral("5 March %1").arg(year), position);
    EXPECT_EQ(qeFieldText(record, name, true, false, QString()), dayNumber);
}

TEST_F(FieldTexts, APasswordIsMaskedOnceWhenATableAsks)
{
    // The request to mask is a global that serves one read: the first password shown after it
    // comes out as stars and sets it back to 0, and the next one is in clear again.
    gDatabase.maskNextPassword = -1;
    EXPECT_EQ(text(password), QStringLiteral("***"));
    EXPECT_EQ(gDatabase.maskNextPassword, 0);
    EXPECT_EQ(text(password), QStringLiteral("abc"));
}

TEST_F(FieldTexts, RecordsTheUserMayNotReadGiveNothing)
{
    RecordData record = loaded(person);
    int16_t position = -2;
    qePutData(record, city, QString::number(secret), position);
    // Read before the login changes, this shows that the link itself works. The empty answer after
    // the login can then only come from the staff user's rights.
    EXPECT_EQ(qeFieldText(record, city, false, false, QString()), QStringLiteral("Secret"));
    testing::loginAs(staff);
    neClearCaches(); // as a new login does
    EXPECT_EQ(qeFieldText(record, city, false, false, QString()), QString()) << "the linked record is private";
    EXPECT_EQ(qeFieldText(loaded(secret), cityName, false, false, QString()), QString()) << "no access";
    // The tests put position back to -2 before they write a different field. Only repeated writes
    // to the same field reuse the value left by the previous call.
    position = -2;
    qePutData(record, folder, QStringLiteral("999"), position);
    EXPECT_EQ(qeFieldText(record, folder, false, false, QString()), QStringLiteral("-")) << "no such folder";
}

TEST_F(FieldTexts, SpecialFieldsOfTheCurrentFolderAndTheFindWindow)
{
    gDatabase.curFolder.Id = mainFolderId;
    // The person stands second among the two records of the current folder, and -256 answers 2.
    // The table test expects 0 for the same field when the person is outside the current folder.
    gDatabase.curFolder.RecordIds = {oslo, person, 0};
    gDatabase.curFolder.RecordCount = 2;
    gDatabase.findNotes.clear();
    // The find notes are keyed by record id, and -6 picks the note of the record being shown. They
    // are global, so the test empties them before and after use.
    ParSet(gDatabase.findNotes, QString::number(person), QStringLiteral("found in the notes"));
    EXPECT_EQ(text(-256), QStringLiteral("2"));
    EXPECT_EQ(text(-6), QStringLiteral("found in the notes"));
    gDatabase.findNotes.clear();

    RecordData record = loaded(person);
    // The two times come back unchanged, while the other two values are user ids that are shown as
    // names: 2 gives Sam, and 99, which matches no user, gives an empty text.
    const std::pair<int32_t, const char*> stamps[] = {
        {-250, "2024-01-02 03:04:05"}, {-251, "2"}, {-252, "2024-02-03 04:05:06"}, {-253, "99"}};
    for (const auto& [field, value] : stamps) {
        int16_t position = -2;
        qePutData(record, field, QString::fromLatin1(value), position);
    }
    EXPECT_EQ(qeFieldText(record, -250, false, false, QString()), QStringLiteral("2024-01-02 03:04:05"));
    EXPECT_EQ(qeFieldText(record, -251, false, false, QString()), QStringLiteral("Sam"));
    EXPECT_EQ(qeFieldText(record, -252, false, false, QString()), QStringLiteral("2024-02-03 04:05:06"));
    EXPECT_EQ(qeFieldText(record, -253, false, false, QString()), QString()) << "a user no longer there";
}

TEST_F(FieldTexts, AFieldThatShowsItselfEndsInBothModes)
{
    // Field 17 shows field 17 of the record it links to, which is the person again, so following
    // it would never end. Display mode answers with a fixed text, raw mode with an empty one, and
    // both must leave the stack count at 0.
    EXPECT_EQ(text(self), txGetText(1062, 2));
    EXPECT_EQ(gDatabase.displayStackCount, 0);
    EXPECT_EQ(text(self, true), QString()) << "raw mode stops at the depth limit";
    EXPECT_EQ(gDatabase.displayStackCount, 0);
    // Only the count goes back to 0 after a display. The container keeps the size it grew to, so
    // it still tells how deep the raw chain went.
    EXPECT_GE(gDatabase.displayStack.size(), 64u) << "the stack grew as the chain went deeper";
}

TEST_F(FieldTexts, ARecordListFormatThatListsItselfEnds)
{
    // The name field shows the names of the records its value lists: a record that lists
    // itself shows its own name, which shows its own name; the display stack ends it.
    const int16_t formIndex = frFormIndex(people);
    // This is a reference into the live form definition, so the new name and format apply to the
    // form itself. The format refers to the field as |Name|, which is why the element needs that
    // name first.
    ElementDef& nameField = formAt(formIndex).Elements[size_t(frElementIndex(name, formAt(formIndex)))];
    nameField.Name = QStringLiteral("Name");
    ParSet(nameField.Params, QStringLiteral("tformat"), QStringLiteral("rset |Name|, "));
    // The form was changed in place, so the field cache must be rebuilt before the next read to
    // take in the new format.
    ieRebuildFieldCache();
    RecordData record = loaded(person);
    int16_t position = -2;
    qePutData(record, name, QString::number(person), position);
    // text() reads the stored record, so the reference to itself has to be saved before the check.
    ASSERT_TRUE(neSaveQeRec(record, -1));

    EXPECT_EQ(text(name), txGetText(1062, 2));
    EXPECT_EQ(gDatabase.displayStackCount, 0);
}

TEST_F(FieldTexts, RichTextWithoutAPlainLineIsEmpty)
{
    RecordData record = loaded(person);
    int16_t position = -2;
    // The first value has a separator with nothing before it, the second has no separator at all.
    // Neither yields a plain line, and in the second case the whole text must not be taken for
    // one.
    for (const QString& value : {QString(sep + QStringLiteral("{\\rtf1 x}")), QStringLiteral("no separator")}) {
        qePutData(record, richText, value, position);
        EXPECT_EQ(qeFieldText(record, richText, false, false, QString()), QString());
    }
}

} // namespace
} // namespace korva
